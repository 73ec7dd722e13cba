#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pipfold::NetWork {

// AES-CBC with PKCS#7 for the encrypted body envelope: the output is Base64 of a
// fresh random 16-byte IV followed by the ciphertext. The key is the UTF-8 bytes
// of the key text (16, 24 or 32 of them).
class AESUtils {
  public:
    // Absent (and logged) on any failure, such as a key of another length.
    [[nodiscard]] static std::optional<std::string> AESEncrypt(std::string_view encryptKey,
                                                               std::string_view plain);
    // `encryptedBytes` is the Base64 text; the trailing padding count is dropped from the text.
    [[nodiscard]] static std::optional<std::string> AESDecrypt(std::string_view encryptKey,
                                                               std::string_view encryptedBytes);
    // As AESDecrypt, but the decrypted bytes keep their padding.
    [[nodiscard]] static std::optional<std::string> AESDecryptBytes(
        std::string_view encryptKey, std::string_view encryptedBytes);
    // The same format with byte strings on both sides.
    [[nodiscard]] static std::optional<std::string> AesEncrypt2(std::string_view key,
                                                                std::string_view data);
    [[nodiscard]] static std::optional<std::string> AesDecrypt2(std::string_view key,
                                                                std::string_view encryptedData);
};

}  // namespace pipfold::NetWork
