#pragma once

#include <string>
#include <string_view>

#include "ParamList.h"

namespace pipfold::sandbox {

// The two signature schemes over the sandbox's parameter lists, so that a received
// signature can be recomputed and compared: the clients' own signing code
// (util/RequestSignature), which golden tests pin.
class Signer {
  public:
    // Game server: sorted key=value joined by "&", then the auth key; SHA-1, lowercase hex.
    // "file" takes no part; in a GET, "&" in a value under a key containing "picture" was
    // signed as "%26".
    [[nodiscard]] static std::string GameServerBase(const ParamList& params, bool isGet,
                                                    std::string_view authKey);
    [[nodiscard]] static std::string GameServerSignature(const ParamList& params, bool isGet,
                                                         std::string_view authKey);

    // The encrypted envelope: "encrypted=E&timestamp=T" + auth key; SHA-1, lowercase hex.
    [[nodiscard]] static std::string EnvelopeSignature(std::string_view encrypted,
                                                       std::string_view timestamp,
                                                       std::string_view authKey);

    // Payment center: per sorted pair Base64(key) Base64(value) "&", then the app secret;
    // MD5, lowercase hex.
    [[nodiscard]] static std::string PayCenterBase(const ParamList& params,
                                                   std::string_view appSecret);
    [[nodiscard]] static std::string PayCenterSignature(const ParamList& params,
                                                        std::string_view appSecret);
};

}  // namespace pipfold::sandbox
