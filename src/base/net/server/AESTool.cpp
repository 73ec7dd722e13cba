#include "base/net/server/AESTool.h"

#include <openssl/evp.h>

#include <memory>

#include "base/util/Crypto.h"

namespace pipfold::NetWork {
namespace {

const EVP_CIPHER* CipherFor(std::size_t keyLength, CipherMode mode) {
    bool cbc = mode == CipherMode::CBC;
    switch (keyLength) {
        case 16:
            return cbc ? EVP_aes_128_cbc() : EVP_aes_128_ecb();
        case 24:
            return cbc ? EVP_aes_192_cbc() : EVP_aes_192_ecb();
        case 32:
            return cbc ? EVP_aes_256_cbc() : EVP_aes_256_ecb();
        default:
            return nullptr;
    }
}

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

std::optional<std::string> Transform(const AESTool& tool, bool encrypt, std::string input) {
    const EVP_CIPHER* cipher = CipherFor(tool.Key.size(), tool.Model);
    if (!cipher || (tool.Model == CipherMode::CBC && tool.IV.size() != 16)) return std::nullopt;
    if (encrypt && tool.Padding == PaddingMode::Zeros && input.size() % 16 != 0)
        input.append(16 - input.size() % 16, '\0');
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    const auto* iv = tool.Model == CipherMode::CBC
                         ? reinterpret_cast<const unsigned char*>(tool.IV.data())
                         : nullptr;
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr,
                          reinterpret_cast<const unsigned char*>(tool.Key.data()), iv,
                          encrypt ? 1 : 0) != 1)
        return std::nullopt;
    EVP_CIPHER_CTX_set_padding(ctx.get(), tool.Padding == PaddingMode::PKCS7 ? 1 : 0);
    std::string out(input.size() + 32, '\0');
    int n = 0, total = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &n, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        return std::nullopt;
    total = n;
    if (EVP_CipherFinal_ex(ctx.get(), o + total, &n) != 1) return std::nullopt;
    total += n;
    out.resize(static_cast<std::size_t>(total));
    if (!encrypt && tool.Padding == PaddingMode::Zeros) {
        while (!out.empty() && out.back() == '\0') out.pop_back();
    }
    return out;
}

}  // namespace

AESTool::AESTool(std::string Key_, std::string IV_, CipherMode Model_, PaddingMode Padding_)
    : Key(std::move(Key_)), IV(std::move(IV_)), Model(Model_), Padding(Padding_) {}

std::optional<std::string> AESTool::Encrypt(std::string_view content) const {
    auto out = Transform(*this, true, std::string(content));
    if (!out) return std::nullopt;
    return Crypto::Base64Encode(*out);
}

std::optional<std::string> AESTool::Decipher(std::string_view base64Str) const {
    auto raw = Crypto::Base64Decode(base64Str);
    if (!raw) return std::nullopt;
    return Transform(*this, false, std::move(*raw));
}

}  // namespace pipfold::NetWork
