#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pipfold {

// Thin wrappers over OpenSSL's EVP layer: digests, Base64, random bytes and
// AES-CBC. Byte strings travel as std::string. The one copy the game's clients
// and the sandbox's servers both use; tests check it against openssl and Python.
class Crypto {
  public:
    // Standard alphabet with "=" padding, no line breaks.
    [[nodiscard]] static std::string Base64Encode(std::string_view bytes);
    // Absent when `text` is not valid Base64.
    [[nodiscard]] static std::optional<std::string> Base64Decode(std::string_view text);

    [[nodiscard]] static std::string Md5(std::string_view bytes);   // 16 raw bytes
    [[nodiscard]] static std::string Sha1(std::string_view bytes);  // 20 raw bytes
    [[nodiscard]] static std::string Hex(std::string_view bytes, bool upper);
    // The digests as lowercase hex.
    [[nodiscard]] static std::string Md5Hex(std::string_view bytes);
    [[nodiscard]] static std::string Sha1Hex(std::string_view bytes);
    // HMAC-SHA-256, lowercase hex.
    [[nodiscard]] static std::string HmacSha256Hex(std::string_view key, std::string_view data);

    // Bytes from the operating system's cryptographic source.
    [[nodiscard]] static std::string RandomBytes(std::size_t count);
    // A uniform index below `bound` from the cryptographic source (no modulo bias).
    [[nodiscard]] static std::size_t RandomIndex(std::size_t bound);
    // `count` characters drawn uniformly from `alphabet` with the cryptographic source.
    [[nodiscard]] static std::string RandomText(std::size_t count, std::string_view alphabet);

    // Comparison whose time does not depend on where the texts differ.
    [[nodiscard]] static bool ConstantTimeEquals(std::string_view a, std::string_view b);

    // AES in CBC mode; the key length (16, 24 or 32 bytes) picks AES-128/192/256
    // and the IV must be 16 bytes. With `pkcs7` false no padding is added or
    // removed (the input must then be whole blocks). Absent on any failure, a
    // cipher text that is not whole blocks (or, padded, empty) or bad padding included.
    [[nodiscard]] static std::optional<std::string> AesCbcEncrypt(std::string_view key,
                                                                  std::string_view iv,
                                                                  std::string_view plain,
                                                                  bool pkcs7 = true);
    [[nodiscard]] static std::optional<std::string> AesCbcDecrypt(std::string_view key,
                                                                  std::string_view iv,
                                                                  std::string_view cipher,
                                                                  bool pkcs7 = true);
};

}  // namespace pipfold
