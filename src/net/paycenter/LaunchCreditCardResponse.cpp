/*
 * Converts the credit card answer to JSON and decrypts its helper scripts on request. The
 * encrypted helpers stay unchanged in the answer, so each call decrypts them again.
 */
#include "net/paycenter/LaunchCreditCardResponse.h"

#include "net/server/AESTool.h"
#include "store/FunctionDefine.h"

namespace pipfold::NetWorkPayC {

std::optional<std::vector<NetWork::JavaScript>> LaunchCreditCardResponse::Data::HelperToJavaScript()
    const {
    if (helpers.empty()) return std::nullopt;
    FunctionDefine* hub = FunctionDefine::Instance();
    const std::string secret = hub ? hub->payCenterAppSecret : "";
    std::vector<NetWork::JavaScript> out;
    for (const Helper& h : helpers) {
        if (h.sub_string.empty() || h.content.empty()) continue;
        auto cut = h.content.find('#');
        // Exactly one '#' is required: "abc#def" splits into IV "abc" and cipher text "def", while
        // "abc" and "a#b#c" are skipped.
        if (cut == std::string::npos || h.content.find('#', cut + 1) != std::string::npos) continue;
        NetWork::AESTool tool(secret, h.content.substr(0, cut), NetWork::CipherMode::CBC,
                              NetWork::PaddingMode::PKCS7);
        auto script = tool.Decipher(h.content.substr(cut + 1));
        if (!script)
            continue;  // a helper that does not decrypt is skipped like one that does not fit
        // Scripts keep the order of their helpers, but skipped ones leave no gap, so indices may
        // differ.
        out.push_back({h.sub_string, *script});
    }
    return out;
}

std::string LaunchCreditCardResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

}  // namespace pipfold::NetWorkPayC
