/*
 * Builds the text to sign and hashes it, with the parameter-list schemes split in two steps so
 * that the base string can be had on its own. Those lists are sorted here, so callers may pass
 * pairs in any order. In each scheme the secret goes last.
 */
#include "Signer.h"

#include "Crypto.h"

namespace pipfold::sandbox {

namespace {

// The search resumes after the inserted text, so a replacement is not replaced again. An empty
// from would match without end and must not be passed.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
    return text;
}

}  // namespace

std::string Signer::GameServerBase(const ParamList& params, bool isGet, std::string_view authKey) {
    std::string base;
    bool first = true;
    const ParamList sorted = params.SortedByKey();
    for (const auto& [key, value] : sorted.pairs()) {
        if (key == "file") continue;
        // Decided after "file" is skipped, so a list that begins with it gets no leading "&":
        // file=x and name=y with key K give "name=yK".
        if (!first) base += '&';
        first = false;
        base += key;
        base += '=';
        if (isGet && key.find("picture") != std::string::npos) {
            base += ReplaceAll(value, "&", "%26");
        } else {
            base += value;
        }
    }
    base += authKey;
    return base;
}

std::string Signer::GameServerSignature(const ParamList& params, bool isGet,
                                        std::string_view authKey) {
    return Crypto::Sha1Hex(GameServerBase(params, isGet, authKey));
}

std::string Signer::EnvelopeSignature(std::string_view encrypted, std::string_view timestamp,
                                      std::string_view authKey) {
    std::string base = "encrypted=";
    base += encrypted;
    base += "&timestamp=";
    base += timestamp;
    base += authKey;
    return Crypto::Sha1Hex(base);
}

std::string Signer::PayCenterBase(const ParamList& params, std::string_view appSecret) {
    std::string base;
    const ParamList sorted = params.SortedByKey();
    for (const auto& [key, value] : sorted.pairs()) {
        base += Crypto::Base64Encode(key);
        base += Crypto::Base64Encode(value);
        // Follows the last pair too, unlike the separator in GameServerBase: a=1 with secret S
        // gives "YQ==MQ==&S".
        base += '&';
    }
    base += appSecret;
    return base;
}

std::string Signer::PayCenterSignature(const ParamList& params, std::string_view appSecret) {
    return Crypto::Md5Hex(PayCenterBase(params, appSecret));
}

}  // namespace pipfold::sandbox
