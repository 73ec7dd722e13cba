#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pipfold::NetWork {

// The cipher modes and paddings, numbered as the platforms that wrote the
// payment center's helpers number them.
enum class CipherMode { CBC = 1, ECB = 2 };
enum class PaddingMode { None = 1, PKCS7 = 2, Zeros = 3 };

// AES with a key and IV given as texts (their UTF-8 bytes: a 16, 24 or 32 byte
// key, a 16 byte IV), a mode and a padding; an engine per call.
class AESTool {
  public:
    AESTool(std::string Key, std::string IV, CipherMode Model, PaddingMode Padding);

    // Base64 of the encrypted UTF-8 bytes of `content`; absent on failure.
    [[nodiscard]] std::optional<std::string> Encrypt(std::string_view content) const;
    // The decrypted text of Base64 `base64Str`; absent on failure (bad Base64, key or padding).
    [[nodiscard]] std::optional<std::string> Decipher(std::string_view base64Str) const;

    std::string Key;
    std::string IV;
    CipherMode Model;
    PaddingMode Padding;
};

}  // namespace pipfold::NetWork
