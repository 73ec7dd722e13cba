#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pipfold {

// The two services' signature schemes, written once: the game's clients sign
// with them and the sandbox checks what it receives with them. Golden tests pin
// the results, so neither side can drift without the other noticing.
class RequestSignature {
  public:
    // Keys and values as their text forms, in any order; the schemes sort by key
    // (byte order, equal keys keeping their order).
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // Game server: key=value joined by "&", then the auth key; SHA-1 as lowercase
    // hex. "file" takes no part; in a GET, "&" in a value under a key containing
    // "picture" is signed as "%26".
    [[nodiscard]] static std::string GameServerBase(const Pairs& pairs, bool isGet,
                                                    std::string_view authKey);
    [[nodiscard]] static std::string GameServerSignature(const Pairs& pairs, bool isGet,
                                                         std::string_view authKey);

    // The encrypted envelope: "encrypted=E&timestamp=T" + auth key; SHA-1, lowercase hex.
    [[nodiscard]] static std::string EnvelopeBase(std::string_view encrypted,
                                                  std::string_view timestamp,
                                                  std::string_view authKey);
    [[nodiscard]] static std::string EnvelopeSignature(std::string_view encrypted,
                                                       std::string_view timestamp,
                                                       std::string_view authKey);

    // Payment center: per pair Base64(key) Base64(value) "&", then the app secret;
    // MD5, lowercase hex.
    [[nodiscard]] static std::string PayCenterBase(const Pairs& pairs, std::string_view appSecret);
    [[nodiscard]] static std::string PayCenterSignature(const Pairs& pairs,
                                                        std::string_view appSecret);
};

}  // namespace pipfold
