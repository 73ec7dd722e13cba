/*
 * Wraps OpenSSL and zlib in functions that take and return byte strings. The AES, Base64 decoding
 * and inflating functions report failure as nullopt, while hashing, compression and the random
 * source throw when the library call fails. The two plain digests and the HMAC are turned into
 * text by one helper, and both AES directions run through another. No state is kept between calls.
 */
#include "Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace pipfold::sandbox {

namespace {

// The high half of each byte comes first, so 0xA7 becomes "a7".
std::string Hex(const unsigned char* data, unsigned int length) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(kDigits[data[i] >> 4]);
        out.push_back(kDigits[data[i] & 0xF]);
    }
    return out;
}

std::string Digest(const EVP_MD* md, std::string_view data) {
    // Large enough for any digest; `length` then tells how much was used, 16 bytes for MD5 and 20
    // for SHA-1.
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), out, &length, md, nullptr) != 1) {
        throw std::runtime_error("digest failed");
    }
    return Hex(out, length);
}

// The key length alone chooses the AES variant. Other lengths give nullptr, which AesCbc turns
// into nullopt; keys are never padded or cut.
const EVP_CIPHER* CbcFor(size_t keyLength) {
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

// Lets unique_ptr release the context on each of the early returns in AesCbc.
struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// The flag selects the direction. OpenSSL's default padding stays on, so encryption adds 1 to 16
// bytes: 16 bytes of input give 32, and empty input gives 16.
std::optional<std::string> AesCbc(bool encrypt, std::string_view key, std::string_view iv,
                                  std::string_view input) {
    const EVP_CIPHER* cipher = CbcFor(key.size());
    if (cipher == nullptr || iv.size() != 16) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, k, v, encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Padding can make the output up to one block longer than the input, so there is spare room
    // until the final size is known.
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
    // Writes the last block behind the earlier output. When decrypting, this is where bad padding
    // fails; a wrong key can still happen to give valid padding, so a result does not prove that
    // the key was right.
    if (EVP_CipherFinal_ex(ctx.get(), o + total, &written) != 1) return std::nullopt;
    total += written;
    out.resize(static_cast<size_t>(total));
    return out;
}

}  // namespace

std::string Crypto::Md5Hex(std::string_view data) {
    return Digest(EVP_md5(), data);
}

std::string Crypto::Sha1Hex(std::string_view data) {
    return Digest(EVP_sha1(), data);
}

std::string Crypto::Base64Encode(std::string_view bytes) {
    // Four characters for each started group of three bytes, plus one for the terminating zero
    // that EVP_EncodeBlock writes. Five bytes need 4 * 2 + 1 = 9, cut to 8 afterwards.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

// Accepts only complete groups of four from the standard alphabet, without spaces or line breaks.
// The scan also counts the padding, which is needed to trim the result.
std::optional<std::string> Crypto::Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '+' || c == '/';
        if (c == '=') {
            // Padding only in the last two places, and nothing but padding after it.
            if (i + 2 < text.size()) return std::nullopt;
            ++padding;
        } else if (!alpha || padding > 0) {
            return std::nullopt;
        }
    }
    // Empty text is valid and gives an empty string, which differs from nullopt.
    if (text.empty()) return std::string();
    // Three bytes per group before trimming: "TQ==" decodes to 3 bytes, and taking off 2 for the
    // padding leaves "M".
    std::string out(text.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes.
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

std::optional<std::string> Crypto::AesCbcEncrypt(std::string_view key, std::string_view iv,
                                                 std::string_view plain) {
    return AesCbc(true, key, iv, plain);
}

std::optional<std::string> Crypto::AesCbcDecrypt(std::string_view key, std::string_view iv,
                                                 std::string_view cipher) {
    // Padded CBC output has at least one block and consists of whole blocks, so other lengths are
    // refused before any decryption.
    if (cipher.empty() || cipher.size() % 16 != 0) return std::nullopt;
    return AesCbc(false, key, iv, cipher);
}

std::string Crypto::ZlibCompress(std::string_view data) {
    // The worst-case size, so one call is enough. `length` goes in as the capacity and comes out
    // as the bytes used.
    uLongf length = compressBound(static_cast<uLong>(data.size()));
    std::string out(length, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &length,
                  reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK) {
        throw std::runtime_error("zlib compress failed");
    }
    out.resize(length);
    return out;
}

// Inflates piece by piece so that the limit is checked while the output grows. The stream must end
// exactly where the input does: input that is cut short or has bytes left over gives nullopt.
std::optional<std::string> Crypto::ZlibDecompress(std::string_view data, size_t maxOutput) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    std::string out;
    char buffer[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof(buffer);
        rc = inflate(&stream, Z_NO_FLUSH);
        // Z_STREAM_END passes through because that call can still have produced the last bytes.
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.append(buffer, sizeof(buffer) - stream.avail_out);
        // Checked after the append, so `out` can exceed the limit by up to one buffer before it is
        // dropped.
        if (out.size() > maxOutput) {
            rc = Z_MEM_ERROR;
            break;
        }
        // A full buffer may mean that more output is waiting even with no input left, so only a
        // partly filled one counts as the end.
        if (rc == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            rc = Z_BUF_ERROR;  // input ended before the stream did
        }
    }
    const bool whole = rc == Z_STREAM_END && stream.avail_in == 0;
    // Each way out of the loop leads here, so the inflate state is released on failure too.
    inflateEnd(&stream);
    if (!whole) return std::nullopt;
    return out;
}

std::string Crypto::HmacSha256Hex(std::string_view key, std::string_view data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(data.data()), data.size(), out,
             &length) == nullptr) {
        throw std::runtime_error("HMAC failed");
    }
    return Hex(out, length);
}

std::string Crypto::RandomBytes(size_t count) {
    std::string out(count, '\0');
    // A count of zero gives an empty string without asking the random source.
    if (count > 0 &&
        RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1) {
        throw std::runtime_error("random source failed");
    }
    return out;
}

// The alphabet must hold 1 to 256 characters. With 62, `limit` is 256 - 8 = 248; bytes from 248 up
// are dropped, as they would make the first 8 characters more likely than the rest.
std::string Crypto::RandomText(size_t count, std::string_view alphabet) {
    std::string out;
    out.reserve(count);
    // Rejection sampling keeps the draw uniform for any alphabet size.
    const unsigned limit = 256u - 256u % static_cast<unsigned>(alphabet.size());
    while (out.size() < count) {
        // Eight spare bytes make up for dropped ones, so one round is often enough; the size check
        // ignores any surplus.
        for (unsigned char byte : RandomBytes(count - out.size() + 8)) {
            if (byte < limit && out.size() < count) out.push_back(alphabet[byte % alphabet.size()]);
        }
    }
    return out;
}

// Different lengths return at once, so the length is not hidden. For equal lengths the time does
// not depend on where the first difference lies.
bool Crypto::ConstantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace pipfold::sandbox
