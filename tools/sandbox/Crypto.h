#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pipfold::sandbox {

// The hashes, cipher and encodings the two services speak, on OpenSSL and zlib.
// The sandbox keeps its own copy so it checks the game's clients instead of echoing them.
class Crypto {
  public:
    [[nodiscard]] static std::string Md5Hex(std::string_view data);
    [[nodiscard]] static std::string Sha1Hex(std::string_view data);
    // HMAC-SHA-256, lowercase hex.
    [[nodiscard]] static std::string HmacSha256Hex(std::string_view key, std::string_view data);

    // Standard alphabet with "=" padding, no line breaks.
    [[nodiscard]] static std::string Base64Encode(std::string_view bytes);
    // Strict: anything but whole, well-padded standard Base64 gives nullopt.
    [[nodiscard]] static std::optional<std::string> Base64Decode(std::string_view text);

    // AES-CBC with PKCS#7; the key length (16, 24 or 32 bytes) picks AES-128/192/256.
    // nullopt on a bad key or IV length, or (decrypting) bad padding.
    [[nodiscard]] static std::optional<std::string> AesCbcEncrypt(std::string_view key,
                                                                  std::string_view iv,
                                                                  std::string_view plain);
    [[nodiscard]] static std::optional<std::string> AesCbcDecrypt(std::string_view key,
                                                                  std::string_view iv,
                                                                  std::string_view cipher);

    // zlib stream (RFC 1950), default level. Inflate refuses truncated or trailing data
    // and stops at maxOutput bytes so a small hostile body cannot fill the memory.
    [[nodiscard]] static std::string ZlibCompress(std::string_view data);
    [[nodiscard]] static std::optional<std::string> ZlibDecompress(std::string_view data,
                                                                   size_t maxOutput = 16u << 20);

    [[nodiscard]] static std::string RandomBytes(size_t count);
    // count characters drawn uniformly from alphabet with the cryptographic source.
    [[nodiscard]] static std::string RandomText(size_t count, std::string_view alphabet);

    // Comparison whose time does not depend on where the texts differ.
    [[nodiscard]] static bool ConstantTimeEquals(std::string_view a, std::string_view b);
};

}  // namespace pipfold::sandbox
