#include "base/net/server/AESUtils.h"

#include "base/util/Crypto.h"
#include "base/util/DebugLog.h"

namespace pipfold::NetWork {
namespace {

void Fail(const char* what, std::string_view key) {
    // The key's length helps; its value must never reach the log.
    DebugLog::LogError(std::string("AESUtils ") + what + " failed (key of " +
                       std::to_string(key.size()) + " bytes)");
}

std::optional<std::string> DecryptRaw(std::string_view key, std::string_view base64, bool pkcs7) {
    auto raw = Crypto::Base64Decode(base64);
    if (!raw || raw->size() < 32 || (raw->size() - 16) % 16 != 0) return std::nullopt;
    return Crypto::AesCbcDecrypt(key, std::string_view(*raw).substr(0, 16),
                                 std::string_view(*raw).substr(16), pkcs7);
}

}  // namespace

std::optional<std::string> AESUtils::AESEncrypt(std::string_view encryptKey,
                                                std::string_view plain) {
    std::string iv = Crypto::RandomBytes(16);
    auto cipher = Crypto::AesCbcEncrypt(encryptKey, iv, plain, true);
    if (!cipher) {
        Fail("AESEncrypt", encryptKey);
        return std::nullopt;
    }
    return Crypto::Base64Encode(iv + *cipher);
}

std::optional<std::string> AESUtils::AESDecryptBytes(std::string_view encryptKey,
                                                     std::string_view encryptedBytes) {
    auto out = DecryptRaw(encryptKey, encryptedBytes, false);
    if (!out) Fail("AESDecrypt", encryptKey);
    return out;
}

std::optional<std::string> AESUtils::AESDecrypt(std::string_view encryptKey,
                                                std::string_view encryptedBytes) {
    auto out = AESDecryptBytes(encryptKey, encryptedBytes);
    if (!out) return std::nullopt;
    // The padding bytes are below 0x80, so as text they are one character each.
    auto pad = static_cast<unsigned char>(out->back());
    bool valid = pad >= 1 && pad <= 16 && pad <= out->size();
    for (std::size_t i = 0; valid && i < pad; ++i) {
        valid = static_cast<unsigned char>((*out)[out->size() - 1 - i]) == pad;
    }
    if (!valid) {
        Fail("AESDecrypt", encryptKey);
        return std::nullopt;
    }
    out->resize(out->size() - pad);
    return out;
}

std::optional<std::string> AESUtils::AesEncrypt2(std::string_view key, std::string_view data) {
    return AESEncrypt(key, data);
}

std::optional<std::string> AESUtils::AesDecrypt2(std::string_view key,
                                                 std::string_view encryptedData) {
    auto out = DecryptRaw(key, encryptedData, true);
    if (!out) Fail("AesDecrypt2", key);
    return out;
}

}  // namespace pipfold::NetWork
