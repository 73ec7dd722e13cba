/*
 * Wraps OpenSSL so that keys, texts and results travel as byte strings. Both AES directions run
 * through one helper, the plain digests through another, and the hex forms pass their raw result
 * through Hex. Malformed input to Base64 decoding or AES gives an absent result, whereas a failing
 * digest, HMAC or random source throws. RandomIndex and RandomText both draw from RandomBytes and
 * discard values that would favour some results over others.
 */
#include "base/util/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace pipfold {
namespace {

// Null for any other length, which AesCbc turns into an absent result.
const EVP_CIPHER* CipherForKey(std::size_t keyLength) {
    switch (keyLength) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            return nullptr;
    }
}

// Lets the unique_ptr in AesCbc release the context on each of its early returns.
struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }  // clears key material
};

std::optional<std::string> AesCbc(bool encrypt, std::string_view key, std::string_view iv,
                                  std::string_view input, bool pkcs7) {
    const EVP_CIPHER* cipher = CipherForKey(key.size());
    // OpenSSL gets the IV as a bare pointer and reads 16 bytes from it, so the length has to be
    // checked here.
    if (!cipher || iv.size() != 16) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, k, v, encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Padding is on by default in OpenSSL, so it has to be switched off explicitly, after the
    // cipher is set up and before any data goes in.
    EVP_CIPHER_CTX_set_padding(ctx.get(), pkcs7 ? 1 : 0);
    // Padding adds at most one block of 16 bytes, so 32 spare bytes are enough. A padded 20-byte
    // plain text gets a 52-byte buffer; Update writes 16 bytes, Final another 16, and the resize
    // below cuts it to 32.
    std::string out(input.size() + 32, '\0');
    int written = 0;
    int total = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &written,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    total = written;
    // Writes the last block after what Update produced. This is also where bad padding is noticed
    // when decrypting, and a partial block when padding is off.
    if (EVP_CipherFinal_ex(ctx.get(), o + total, &written) != 1) return std::nullopt;
    total += written;
    out.resize(static_cast<std::size_t>(total));
    return out;
}

std::string Digest(const EVP_MD* md, std::string_view bytes) {
    // Sized for the largest digest OpenSSL has; `len` then says how many bytes this one really
    // filled.
    unsigned char buf[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), buf, &len, md, nullptr) != 1) {
        throw std::runtime_error("digest failed");
    }
    return std::string(reinterpret_cast<const char*>(buf), len);
}

}  // namespace

std::string Crypto::Base64Encode(std::string_view bytes) {
    // Four characters for each group of three bytes begun, plus one because EVP_EncodeBlock also
    // writes a terminating zero. Five bytes give 4 * (7 / 3) + 1 = 9, and the resize to the
    // returned 8 drops the zero.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<std::string> Crypto::Base64Decode(std::string_view text) {
    // Only the strict alphabet: EVP's decoder would also skip white space.
    std::size_t pad = 0;
    if (text.size() % 4 != 0) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == '+' || c == '/';
        if (c == '=') {
            // "=" may stand only in the last two places: in "TQ==" the first one is at index 2,
            // and 2 + 2 is not below 4.
            if (i + 2 < text.size()) return std::nullopt;
            ++pad;
        } else if (!alpha || pad > 0) {
            // Also reached by a letter after padding has begun, so "TQ=A" is refused.
            return std::nullopt;
        }
    }
    if (text.empty()) return std::string();
    // Three bytes for every four characters, padding included. "TQ==" decodes to 3 bytes, and
    // taking off its 2 padding characters leaves the single byte "M".
    std::string out(text.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes.
    out.resize(static_cast<std::size_t>(n) - pad);
    return out;
}

std::string Crypto::Md5(std::string_view bytes) {
    return Digest(EVP_md5(), bytes);
}

std::string Crypto::Sha1(std::string_view bytes) {
    return Digest(EVP_sha1(), bytes);
}

std::string Crypto::Hex(std::string_view bytes, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // Read as unsigned so that a byte of 0x80 or more cannot give a negative index. The byte 0xAF
    // becomes "af", high half first.
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

std::string Crypto::Md5Hex(std::string_view bytes) {
    return Hex(Md5(bytes), false);
}

std::string Crypto::Sha1Hex(std::string_view bytes) {
    return Hex(Sha1(bytes), false);
}

std::string Crypto::HmacSha256Hex(std::string_view key, std::string_view data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(data.data()), data.size(), out,
             &length) == nullptr) {
        throw std::runtime_error("HMAC failed");
    }
    return Hex(std::string_view(reinterpret_cast<const char*>(out), length), false);
}

std::string Crypto::RandomText(std::size_t count, std::string_view alphabet) {
    // One random byte picks each character, so an alphabet of more than 256 could not be reached
    // in full, and an empty one would divide by zero.
    if (alphabet.empty() || alphabet.size() > 256) throw std::invalid_argument("bad alphabet");
    std::string out;
    out.reserve(count);
    // Rejection sampling keeps the draw uniform for any alphabet size.
    const unsigned limit = 256u - 256u % static_cast<unsigned>(alphabet.size());
    while (out.size() < count) {
        // Asks for 8 bytes more than are still needed, so that a few rejected ones seldom cost
        // another round.
        for (unsigned char byte : RandomBytes(count - out.size() + 8)) {
            // With 62 characters the limit is 256 - 8 = 248, so bytes 248 to 255 are dropped and
            // each character has exactly four byte values. The size test ignores the spare bytes
            // once the text is full.
            if (byte < limit && out.size() < count) out.push_back(alphabet[byte % alphabet.size()]);
        }
    }
    return out;
}

bool Crypto::ConstantTimeEquals(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp takes one length for both sides, so texts of unequal length are settled first.
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Crypto::RandomBytes(std::size_t count) {
    std::string out(count, '\0');
    // Throws when the source fails, so a caller never gets the zero-filled buffer as if it were
    // random.
    if (count > 0 &&
        RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1) {
        throw std::runtime_error("the cryptographic random source failed");
    }
    return out;
}

std::size_t Crypto::RandomIndex(std::size_t bound) {
    // Covers 0 as well, which would otherwise be a division by zero below.
    if (bound <= 1) return 0;
    // Reject the top sliver of the 32-bit range so every index is equally likely.
    const std::uint64_t range = 1ull << 32;
    // The largest multiple of `bound` in the range: for 10 it is 4294967296 - 6 = 4294967290, and
    // the six values from there up are drawn again.
    const std::uint64_t limit = range - range % bound;
    for (;;) {
        std::string b = RandomBytes(4);
        // Each byte goes through unsigned char first, since sign extension of a negative char
        // would set all the higher bits.
        std::uint64_t v = static_cast<unsigned char>(b[0]) |
                          static_cast<std::uint64_t>(static_cast<unsigned char>(b[1])) << 8 |
                          static_cast<std::uint64_t>(static_cast<unsigned char>(b[2])) << 16 |
                          static_cast<std::uint64_t>(static_cast<unsigned char>(b[3])) << 24;
        if (v < limit) return static_cast<std::size_t>(v % bound);
    }
}

std::optional<std::string> Crypto::AesCbcEncrypt(std::string_view key, std::string_view iv,
                                                 std::string_view plain, bool pkcs7) {
    return AesCbc(true, key, iv, plain, pkcs7);
}

std::optional<std::string> Crypto::AesCbcDecrypt(std::string_view key, std::string_view iv,
                                                 std::string_view cipher, bool pkcs7) {
    // Padding always adds at least one byte, so a padded cipher text is never empty, not even for
    // an empty plain text.
    if (cipher.size() % 16 != 0 || (pkcs7 && cipher.empty())) return std::nullopt;
    return AesCbc(false, key, iv, cipher, pkcs7);
}

}  // namespace pipfold
