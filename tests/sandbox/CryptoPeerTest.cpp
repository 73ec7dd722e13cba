// The hashes, cipher and encodings the game and the sandbox share, against openssl
// and Python.
#include <gtest/gtest.h>

#include "Peer.h"
#include "Signer.h"
#include "Zlib.h"
#include "base/util/Crypto.h"

namespace pipfold::sandbox {
namespace {

using test::Peer;

// Checks the project's hashing, encoding, AES-CBC and zlib code by running the same input through
// openssl and Python and comparing results. These samples feed the hash, cipher and compression
// tests, covering empty, one-byte, ASCII, UTF-8, binary and long input; the binary one needs its
// explicit length of 10, because its first byte is NUL and would end a plain C string. Refusal
// tests expect an empty optional. The signer tests at the end compare base strings with fixed text
// instead.
const std::vector<std::string> kSamples = {
    "",
    "a",
    "charge_id=3&name=paypal&timestamp=1700000000key",
    "Ünïcödé ✓ 支付",
    std::string("\x00\x01\xff binary", 10),
    std::string(1000, 'x') + "tail",
};

TEST(CryptoPeer, HashesAndBase64MatchOpensslAndPython) {
    for (const auto& sample : kSamples) {
        // Hex keeps the failure message readable when a sample holds NUL or bytes that are not
        // UTF-8.
        SCOPED_TRACE(Peer::Hex(sample.substr(0, 40)));
        EXPECT_EQ(Crypto::Md5Hex(sample), Peer::OpensslMd5(sample));
        EXPECT_EQ(Crypto::Md5Hex(sample), Peer::PythonMd5(sample));
        EXPECT_EQ(Crypto::Sha1Hex(sample), Peer::OpensslSha1(sample));
        EXPECT_EQ(Crypto::Sha1Hex(sample), Peer::PythonSha1(sample));
        const std::string b64 = Crypto::Base64Encode(sample);
        EXPECT_EQ(b64, Peer::PythonBase64(sample));
        // Decoding comes after the check against Python, so matching mistakes in the encoder and
        // decoder cannot cancel out.
        EXPECT_EQ(Crypto::Base64Decode(b64), sample);
    }
}

TEST(CryptoPeer, HmacAndRandomTextAndComparison) {
    // RFC 4231, test case 2.
    EXPECT_EQ(Crypto::HmacSha256Hex("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    const std::string text = Crypto::RandomText(200, "ab7");
    EXPECT_EQ(text.size(), 200u);
    EXPECT_EQ(text.find_first_not_of("ab7"), std::string::npos);
    for (char c : std::string("ab7")) EXPECT_NE(text.find(c), std::string::npos) << c;
    EXPECT_TRUE(Crypto::ConstantTimeEquals("token", "token"));
    EXPECT_FALSE(Crypto::ConstantTimeEquals("token", "tokem"));
    EXPECT_FALSE(Crypto::ConstantTimeEquals("token", "token!"));
}

TEST(CryptoPeer, Base64DecodeRefusesWhatIsNotStrictBase64) {
    for (const char* bad :
         {"A", "AB=C", "AB==C===", "A===", "QUJD\n", "QU JD", "QUJ-", "Q===", "=QUJ"}) {
        EXPECT_FALSE(Crypto::Base64Decode(bad).has_value()) << bad;
    }
    // An empty input must give an engaged optional holding "", which differs from the refusals
    // above.
    EXPECT_EQ(Crypto::Base64Decode("QUI="), "AB");
    EXPECT_EQ(Crypto::Base64Decode(""), "");
}

TEST(CryptoPeer, AesCbcMatchesOpensslForEveryKeyLength) {
    const std::string iv = "0123456789abcdef";
    // Keys of 16, 24 and 32 bytes select AES-128, AES-192 and AES-256.
    for (const std::string& key : {std::string("k16-abcdefghijkl"), std::string(24, 'm'),
                                   std::string("k32-abcdefghijklmnopqrstuvwxyz01")}) {
        for (const auto& plain : kSamples) {
            auto mine = Crypto::AesCbcEncrypt(key, iv, plain);
            ASSERT_TRUE(mine.has_value());
            EXPECT_EQ(*mine, Peer::OpensslAesEncrypt(key, iv, plain)) << key.size();
            EXPECT_EQ(Peer::OpensslAesDecrypt(key, iv, *mine), plain);
            EXPECT_EQ(Crypto::AesCbcDecrypt(key, iv, *mine), plain);
        }
    }
}

TEST(CryptoPeer, AesRefusesBadKeysIvsAndPadding) {
    const std::string iv(16, 'i');
    EXPECT_FALSE(Crypto::AesCbcEncrypt("short", iv, "x").has_value());
    EXPECT_FALSE(Crypto::AesCbcEncrypt(std::string(16, 'k'), "short-iv", "x").has_value());
    auto cipher = Crypto::AesCbcEncrypt(std::string(16, 'k'), iv, "hello");
    ASSERT_TRUE(cipher);
    // The wrong key almost always breaks the padding; a broken length always does.
    EXPECT_FALSE(Crypto::AesCbcDecrypt(std::string(16, 'k'), iv, cipher->substr(0, 15)));
    // Zero is a multiple of the block size, so a length check alone would let this through.
    EXPECT_FALSE(Crypto::AesCbcDecrypt(std::string(16, 'k'), iv, ""));
}

TEST(CryptoPeer, ZlibStreamsMatchPython) {
    for (const auto& sample : kSamples) {
        const std::string mine = Zlib::Compress(sample);
        EXPECT_EQ(Peer::PythonZlibDecompress(mine), sample);
        EXPECT_EQ(Zlib::Decompress(Peer::PythonZlibCompress(sample)), sample);
    }
}

TEST(CryptoPeer, ZlibRefusesTruncatedTrailingAndOversizedStreams) {
    const std::string whole = Peer::PythonZlibCompress(std::string(5000, 'z') + "end");
    EXPECT_FALSE(Zlib::Decompress(whole.substr(0, whole.size() - 3)).has_value());
    EXPECT_FALSE(Zlib::Decompress(whole + "junk").has_value());
    EXPECT_FALSE(Zlib::Decompress("not zlib at all").has_value());
    EXPECT_FALSE(Zlib::Decompress(whole, 1000).has_value());
}

// The base strings the clients build, as the two services' own examples give them.
TEST(SignerBase, PayCenterPairsAreBase64WithAmpersandAfterEach) {
    ParamList p;
    p.Add("order_no", "A1");
    EXPECT_EQ(Signer::PayCenterBase(p, "S"), "b3JkZXJfbm8=QTE=&S");
    p.Add("amount", "9.99");
    // "amount" was added last but comes first, so pairs are sorted; an empty secret leaves the
    // closing ampersand.
    EXPECT_EQ(Signer::PayCenterBase(p, ""), "YW1vdW50OS45OQ==&b3JkZXJfbm8=QTE=&");
}

TEST(SignerBase, GameServerSortsSkipsFileAndEscapesPictureInGet) {
    ParamList p;
    p.Add("name", "paypal");
    p.Add("charge_id", "3");
    p.Add("timestamp", "T");
    // The key follows the last value with no separator, hence "TK".
    EXPECT_EQ(Signer::GameServerBase(p, false, "K"), "charge_id=3&name=paypal&timestamp=TK");
    p.Add("file", "bytes");
    p.Add("picture_url", "a&b");
    p.Add("_x", "1");
    EXPECT_EQ(Signer::GameServerBase(p, false, "K"),
              "_x=1&charge_id=3&name=paypal&picture_url=a&b&timestamp=TK");
    EXPECT_EQ(Signer::GameServerBase(p, true, "K"),
              "_x=1&charge_id=3&name=paypal&picture_url=a%26b&timestamp=TK");
}

// Whole signatures of fixed requests, as the two services compute them: pinned so
// that a change of the shared signing code cannot move what goes on the wire.
TEST(SignerBase, SignaturesOfFixedRequestsStayTheSame) {
    ParamList game;
    for (const auto& [k, v] : std::vector<ParamList::Pair>{{"name", "paypal"},
                                                           {"charge_id", "3"},
                                                           {"file", "bytes"},
                                                           {"picture_url", "a&b"},
                                                           {"_x", "1"},
                                                           {"timestamp", "1700000000"},
                                                           {"name", "c d"}}) {
        game.Add(k, v);
    }
    EXPECT_EQ(Signer::GameServerSignature(game, false, "K3y"),
              "535731c6f10fce0f1438b1efbeaf5b8cd8f3643b");
    EXPECT_EQ(Signer::GameServerSignature(game, true, "K3y"),
              "c7c431c8b9ef134d9d7772651780a039e9ba8cc2");
    EXPECT_EQ(Signer::EnvelopeSignature("QUJD", "1700000000", "K3y"),
              "e3e997dd715a13c779809787dd7cb7d77d61aab9");
    ParamList center;
    for (const auto& [k, v] : std::vector<ParamList::Pair>{{"order_no", "A1"},
                                                           {"amount", "9.99"},
                                                           {"app_key", "k"},
                                                           {"nonce", "abc"},
                                                           {"app_user_id", "12345"}}) {
        center.Add(k, v);
    }
    EXPECT_EQ(Signer::PayCenterBase(center, "S3cret"),
              "YW1vdW50OS45OQ==&YXBwX2tleQ==aw==&YXBwX3VzZXJfaWQ=MTIzNDU=&bm9uY2U=YWJj&"
              "b3JkZXJfbm8=QTE=&S3cret");
    EXPECT_EQ(Signer::PayCenterSignature(center, "S3cret"), "084a9a5211bf9373223d5a816974b64a");
}

}  // namespace
}  // namespace pipfold::sandbox
