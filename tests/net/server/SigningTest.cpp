/*
 * Checks how requests are signed and encrypted, down to the exact text, without sending anything.
 * The fixture pins the server clock to T so that timestamps, and with them signatures, can be
 * worked out in advance. Expected digests come from Python, and ciphertexts are opened with the
 * openssl tool, so an error shared by the encrypting and decrypting code cannot cancel itself out.
 * A request collects pairs, gains a timestamp, is signed over its sorted pairs plus the auth key,
 * and is written as a form, a query string or JSON, which may then be wrapped in an encrypted
 * envelope. The clock, the hub settings and the time zone cache are shared state, so tests set
 * them before the output is generated.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "base/engine/Log.h"
#include "base/net/server/AESTool.h"
#include "base/net/server/AESUtils.h"
#include "base/net/server/ChargeCreateRequest.h"
#include "base/net/server/CraeteOrderPayCRequest.h"
#include "base/net/server/HttpRequest.h"
#include "base/net/server/ServerHttpManager.h"
#include "base/payment/FunctionDefine.h"
#include "base/util/Crypto.h"
#include "base/util/ServerTimeTool.h"
#include "net/NetFixture.h"
#include "support/FakeHttpClient.h"
#include "util/PeerProcess.h"

namespace {

using pipfold::Crypto;
using pipfold::ServerTimeTool;
using pipfold::NetWork::HttpRequest;
using pipfold::test::RunPeer;
using pipfold::test::ShellQuote;
using pipfold::test::TestSecrets;

constexpr std::int32_t T = 1700000000;

// Reads stdin as raw bytes, so UTF-8 text is hashed unchanged. hexdigest() gives lower-case
// digits, which fixes the case a sent signature must have.
std::string PySha1(const std::string& text) {
    return RunPeer(
        "python3 -c 'import sys,hashlib; "
        "sys.stdout.write(hashlib.sha1(sys.stdin.buffer.read()).hexdigest())'",
        text);
}

// The openssl tool takes -K and -iv as hex digits, so raw key and IV bytes pass through here
// first.
std::string Hex(const std::string& bytes) {
    return Crypto::Hex(bytes, false);
}

class Signing : public ::testing::Test {
  protected:
    // Storing T together with the current real time as its anchor leaves no elapsed time to add,
    // so requests built in a test are stamped T.
    Signing()
        : fake(std::make_shared<platform::FakeHttpClient>()),
          net(fake, pipfold::test::TestConfig("http://127.0.0.1:9")) {
        ServerTimeTool::serverTimeSpanSeconds = T;
        ServerTimeTool::realtimeSinceStartup = ServerTimeTool::RealtimeNow();
    }
    // Appends nullptr as the last constructor argument, the result callback, because these tests
    // never send the request.
    template <class R, class... A>
    std::shared_ptr<R> Make(A&&... args) {
        return std::make_shared<R>(std::forward<A>(args)..., nullptr);
    }
    // Must stay declared before net: members are initialized in declaration order, and net is
    // built from this pointer.
    std::shared_ptr<platform::FakeHttpClient> fake;
    pipfold::test::NetFixture net;
};

TEST_F(Signing, FormPostSignsSortedPairsWithTheKeyAndSendsInInsertionOrder) {
    auto req = Make<pipfold::NetWork::ChargeCreateRequest>("", "paypal", 3);
    EXPECT_EQ(req->api, "charge/create/");
    platform::HttpRequestSpec send;
    req->SetFormFields(send);
    // Keys are sorted, pairs are joined with '&', and the auth key follows the last value directly
    // with no separator.
    std::string base =
        "charge_id=3&name=paypal&timestamp=" + std::to_string(T) + TestSecrets::authKey;
    // Name, charge_id, timestamp and signature make four fields; the empty first constructor
    // argument adds none.
    ASSERT_EQ(send.formFields.size(), 4u);
    EXPECT_EQ(send.formFields[0].name, "name");
    EXPECT_EQ(send.formFields[1].name, "charge_id");
    EXPECT_EQ(send.formFields[2].name, "timestamp");
    EXPECT_EQ(send.formFields[2].value, std::to_string(T));
    EXPECT_EQ(send.formFields[3].name, "signature");
    EXPECT_EQ(send.formFields[3].value, PySha1(base));
    // signature keeps the text that was hashed, auth key included, while signatured holds the
    // resulting digest.
    EXPECT_EQ(*req->signature, base);
    // Hash returns upper-case digits, unlike the lower-case signature field checked above.
    EXPECT_EQ(HttpRequest::Hash("abc"),
              "A9993E364706816ABA3E25717850C26C9CD0D89D");  // FIPS 180 vector

    // A retry signs the same list again: same timestamp, same signature, sorted order.
    ServerTimeTool::serverTimeSpanSeconds = T + 50;
    platform::HttpRequestSpec again;
    req->SetFormFields(again);
    EXPECT_EQ(again.formFields[3].value, send.formFields[3].value);
    // The first call left the pair list itself sorted, so charge_id now comes before name although
    // name was added first.
    EXPECT_EQ(again.formFields[0].name, "charge_id");
    // The list already holds a timestamp, so moving the clock to T + 50 does not restamp it; a new
    // stamp would have changed the signature too.
    EXPECT_EQ(again.formFields[2].value, std::to_string(T));
}

TEST_F(Signing, QueryStringEscapesAmpersandsAndSignsPicturesEscaped) {
    HttpRequest req(nullptr);
    req.api = "x";
    req.isGet = true;
    req.AddParam("picture_url", "a&b");
    req.AddParam("name", "a&b");
    req.AddParam("file", "f=1");
    req.AddParam("name", "c d");
    std::string query = req.GenGetParams();
    // The file pair is left out, both name pairs are kept, and only picture_url is signed in
    // escaped form: a&b counts as a%26b there but stays a&b under name.
    std::string base =
        "name=a&b&name=c d&picture_url=a%26b&timestamp=" + std::to_string(T) + TestSecrets::authKey;
    std::string sig = PySha1(base);
    EXPECT_EQ(*req.signature, base);
    // Sent escaped as data: the server reads back exactly the signed texts.
    EXPECT_EQ(query, "signature=" + sig + "&file=f%3D1&name=a%26b&name=c%20d&picture_url=a%26b" +
                         "&timestamp=" + std::to_string(T));
}

// The longest text asked for here is a minus sign and 309 digits, which with the terminator takes
// 311 of the 400 bytes.
std::string Printf(const char* format, double v) {
    char buf[400];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

// Every double is sent as the whole of its shortest fixed text, the longest ones
// included; a text that did not fit once went out with unwritten bytes.
TEST_F(Signing, DoublesOfAnySizeAreSentWhole) {
    struct Case {
        double v;
        std::string text;
    };
    // The small values give the longest texts: the last one is "-0.", 307 zeros and 17 digits, 327
    // characters in all, against 310 for the largest negative value.
    const Case cases[] = {
        {5.0, "5"},
        {9.99, "9.99"},
        {-2.5, "-2.5"},
        {1e300, Printf("%.0f", 1e300)},  // every digit of the value the double holds
        {-1e308, Printf("%.0f", -1e308)},
        {-1.7976931348623157e308, Printf("%.0f", -1.7976931348623157e308)},
        {5e-324, "0." + std::string(323, '0') + "5"},
        {-2.2250738585072014e-308, "-0." + std::string(307, '0') + "22250738585072014"},
    };
    for (const Case& c : cases) {
        HttpRequest req(nullptr);
        req.api = "x";
        req.AddParam("amount", c.v);
        // Adding a pair does not bring in the timestamp, so the amount is the only entry.
        ASSERT_EQ(req.Params.size(), 1u);
        const std::string text = HttpRequest::ValueText(req.Params[0].second);
        EXPECT_EQ(text, c.text) << c.v;
        double back = 0;
        // Parsing the text back must give the identical double, so exact comparison is right here;
        // a text cut short or rounded would miss it.
        std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, c.v) << text;
    }
}

TEST_F(Signing, FilesAndEmptyOrAbsentPairsStayOutOfTheSignature) {
    HttpRequest req(nullptr);
    req.api = "upload";
    req.AddParam("b", 2);
    req.AddParam("", "nokey");
    // An empty Value stands for null, which cannot be reached by adding a number or a string.
    req.Params.emplace_back("absent", HttpRequest::Value{});
    req.AddParam("file", "named-file-pair");
    // The length is given because the data starts with a zero byte; built from the bare literal,
    // the string would be empty.
    req.AddFile(std::string("\x00\x01", 2));
    // Capturing has to start before SetFormFields, which logs one line for each pair it skips.
    engine::LogCapture log;
    platform::HttpRequestSpec send;
    req.SetFormFields(send);
    EXPECT_TRUE(log.Contains("HttpRequest WWWForm skipped a pair: api=upload error:Key=null"));
    EXPECT_TRUE(log.Contains("HttpRequest WWWForm skipped a pair: api=upload error:Value=null"));
    std::vector<std::string> names;
    // The star tells the binary upload from the ordinary pair that is also named file.
    for (const auto& f : send.formFields) names.push_back(f.name + (f.isBinary ? "*" : ""));
    EXPECT_EQ(names, (std::vector<std::string>{"b", "file", "timestamp", "file*", "signature"}));
    // Only b and the timestamp are signed; both file fields are sent but do not count.
    EXPECT_EQ(send.formFields.back().value,
              PySha1("b=2&timestamp=" + std::to_string(T) + TestSecrets::authKey));
}

TEST_F(Signing, JsonBodyIsCompactPrintableAsciiWithTheSignatureLast) {
    HttpRequest req(nullptr);
    req.api = "j";
    req.AddParam("text", std::string("q\"b\\s/\b\t\n\f\r\x01 é€😀~"));
    req.AddParam("n", -42);
    std::string body = req.GenPostJsonData();
    // The signature covers the raw UTF-8 text in sorted order, n before text, not the escaped form
    // that goes into the body.
    std::string sig = PySha1("n=-42&text=" + std::string("q\"b\\s/\b\t\n\f\r\x01 é€😀~") +
                             "&timestamp=" + std::to_string(T) + TestSecrets::authKey);
    EXPECT_EQ(body, R"({"text":"q\"b\\s/\b\t\n\f\r\u0001 \u00E9\u20AC\uD83D\uDE00~","n":"-42",)"
                    R"("timestamp":")" +
                        std::to_string(T) + R"(","signature":")" + sig + R"("})");
    // Python reads it back to the same values.
    EXPECT_EQ(RunPeer("python3 -c 'import sys,json; d=json.load(sys.stdin); "
                      "sys.stdout.write(d[\"text\"]+\"|\"+d[\"n\"])'",
                      body),
              std::string("q\"b\\s/\b\t\n\f\r\x01 é€😀~|-42"));
}

TEST_F(Signing, EnvelopeIsBase64OfZlibOfBase64IvAndCiphertext) {
    auto req = Make<pipfold::NetWork::CraeteOrderPayCRequest>("paypal", 3, 1);
    req->UseEncrypt();
    EXPECT_TRUE(req->useRawData);
    std::string envelope = pipfold::NetWork::ServerHttpManager::CheckUseEncryptData(*req);
    auto j = pipfold::Json::parse(envelope);
    ASSERT_EQ(j.size(), 3u);
    // Walks the members in stored order, so this also fixes their order in the text: signature
    // comes last although it sorts before timestamp.
    auto it = j.begin();
    EXPECT_EQ(it.key(), "encrypted");
    EXPECT_EQ((++it).key(), "timestamp");
    EXPECT_EQ((++it).key(), "signature");
    // The envelope carries its timestamp as a number, whereas a plain JSON body carries it as a
    // string.
    EXPECT_TRUE(j["timestamp"].is_number_integer());
    EXPECT_EQ(j["timestamp"].get<int>(), T);
    std::string encrypted = j["encrypted"].get<std::string>();
    // The outer signature covers the encrypted text and the timestamp; the body inside has a
    // signature of its own, checked below.
    EXPECT_EQ(j["signature"].get<std::string>(), PySha1("encrypted=" + encrypted + "&timestamp=" +
                                                        std::to_string(T) + TestSecrets::authKey));

    // Unpack with Python's zlib and Base64, decrypt with the openssl tool.
    std::string aesB64 = RunPeer(
        "python3 -c 'import sys,zlib,base64; "
        "sys.stdout.write(zlib.decompress(base64.b64decode(sys.stdin.read())).decode())'",
        encrypted);
    // The unpacked text is Base64 once more; decoded, it is the 16-byte IV followed by the
    // ciphertext.
    std::string raw = *Crypto::Base64Decode(aesB64);
    ASSERT_GT(raw.size(), 16u);
    std::string plain =
        RunPeer("openssl enc -d -aes-128-cbc -K " + Hex(TestSecrets::messageEncryptKey) + " -iv " +
                    Hex(raw.substr(0, 16)),
                raw.substr(16));
    // The plain body, in insertion order, that the server would have received without encryption.
    auto inner = pipfold::Json::parse(plain);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The rest of the body is checked by member, since for session_id just the length is known.
    EXPECT_EQ(plain.rfind(R"({"name":"paypal","charge_id":"3","use_channel_recommend":"1",)", 0),
              0u)
        << plain;
    EXPECT_EQ(inner["signature"], *req->signatured);
    EXPECT_EQ(inner["name"], "paypal");
    EXPECT_EQ(inner["charge_id"], "3");
    EXPECT_EQ(inner["session_id"].get<std::string>().size(), 32u);
}

TEST_F(Signing, EnvelopeOnlyWhenSwitchedOnForBothAndEmptyWhenTheKeyIsBad) {
    HttpRequest plainReq(nullptr);
    plainReq.api = "p";
    plainReq.useRawData = true;  // raw, but not asked to encrypt
    EXPECT_EQ(
        pipfold::Json::parse(pipfold::NetWork::ServerHttpManager::CheckUseEncryptData(plainReq))
            .contains("encrypted"),
        false);

    // Five bytes is no AES key length (16, 24 or 32), so encryption fails, yet the envelope is
    // still built around an empty text.
    net.hub().messageEncryptKey = "short";
    HttpRequest bad(nullptr);
    bad.api = "p";
    bad.UseEncrypt();
    engine::LogCapture log;
    auto j = pipfold::Json::parse(pipfold::NetWork::ServerHttpManager::CheckUseEncryptData(bad));
    EXPECT_EQ(j["encrypted"], "");
    EXPECT_TRUE(log.Contains("AESUtils AESEncrypt failed"));

    // The good key is put back along with closing the switch, so the plain body can only come from
    // the switch and not from the bad key.
    net.hub().isOpenMessageEncrypt = false;
    net.hub().messageEncryptKey = TestSecrets::messageEncryptKey;
    HttpRequest off(nullptr);
    off.api = "p";
    off.UseEncrypt();
    EXPECT_FALSE(pipfold::Json::parse(pipfold::NetWork::ServerHttpManager::CheckUseEncryptData(off))
                     .contains("encrypted"));
}

TEST(AESUtilsTest, FreshIvEveryTimeAndTheCounterpartsReadItBack) {
    // The 32 characters are used as raw key bytes, not as hex digits, which would make only 16.
    const std::string key = "0123456789abcdef0123456789abcdef";  // AES-256
    std::string a = *pipfold::NetWork::AESUtils::AESEncrypt(key, "hello é");
    std::string b = *pipfold::NetWork::AESUtils::AESEncrypt(key, "hello é");
    // Equal key and text must still give different results, because each call draws its own IV and
    // puts it in front.
    EXPECT_NE(a, b);
    EXPECT_EQ(*pipfold::NetWork::AESUtils::AESDecrypt(key, a), "hello é");
    std::string padded = *pipfold::NetWork::AESUtils::AESDecryptBytes(key, a);
    // AESDecryptBytes leaves the padding on: the text is 8 bytes in UTF-8, so PKCS7 adds 8 bytes
    // of value 8 to fill the 16-byte block.
    EXPECT_EQ(padded.size(), 16u);
    EXPECT_EQ(padded.back(), '\x08');
    EXPECT_EQ(*pipfold::NetWork::AESUtils::AesDecrypt2(
                  key, *pipfold::NetWork::AESUtils::AesEncrypt2(key, "x")),
              "x");
    // The openssl tool decrypts it too.
    std::string raw = *Crypto::Base64Decode(a);
    EXPECT_EQ(
        RunPeer("openssl enc -d -aes-256-cbc -K " + Hex(key) + " -iv " + Hex(raw.substr(0, 16)),
                raw.substr(16)),
        "hello é");
    engine::LogCapture log;
    EXPECT_FALSE(pipfold::NetWork::AESUtils::AESEncrypt("seventeen-bytes!!", "x"));
    EXPECT_FALSE(pipfold::NetWork::AESUtils::AESDecrypt(key, "not base64"));
    // A wrong key yields noise (rarely a valid padding, so no failure can be promised).
    EXPECT_NE(pipfold::NetWork::AESUtils::AESDecrypt("0123456789abcdee", a).value_or(""),
              "hello é");
    // The failure may be logged, but the key must not appear in the log.
    EXPECT_FALSE(log.Contains("seventeen-bytes!!"));
}

TEST(AESToolTest, MatchesTheOpensslTool) {
    const std::string key = "PaySecret-For-Tests-0123";  // 24 bytes: AES-192
    const std::string iv = "iv-of-16-chars!!";
    // The IV is supplied by the caller here and is not part of the output, so both sides must
    // already know it.
    pipfold::NetWork::AESTool tool(key, iv, pipfold::NetWork::CipherMode::CBC,
                                   pipfold::NetWork::PaddingMode::PKCS7);
    const std::string script = "document.querySelector('#pay').click(); // é";
    std::string peer =
        RunPeer("openssl enc -aes-192-cbc -base64 -A -K " + Hex(key) + " -iv " + Hex(iv), script);
    while (!peer.empty() && peer.back() == '\n') peer.pop_back();
    EXPECT_EQ(*tool.Encrypt(script), peer);
    EXPECT_EQ(*tool.Decipher(peer), script);
    EXPECT_FALSE(tool.Decipher("AAAA"));  // not whole blocks
    // The constructor accepts the five-byte IV; the failure shows only as an empty result from
    // Encrypt.
    pipfold::NetWork::AESTool badIv(key, "short", pipfold::NetWork::CipherMode::CBC,
                                    pipfold::NetWork::PaddingMode::PKCS7);
    EXPECT_FALSE(badIv.Encrypt("x"));
    // ECB uses no IV, so an empty one is fine. Zeros padding fills the 11 bytes up to 16, and
    // Decipher strips the zeros again, so a text that itself ended in zero bytes could not be told
    // from its padding.
    pipfold::NetWork::AESTool ecb(key, "", pipfold::NetWork::CipherMode::ECB,
                                  pipfold::NetWork::PaddingMode::Zeros);
    EXPECT_EQ(*ecb.Decipher(*ecb.Encrypt("zero padded")), "zero padded");
}

TEST_F(Signing, TimestampsComeFromTheStoredClockAndRoundHalfToEven) {
    ServerTimeTool::Set(-5);  // ignored
    EXPECT_EQ(ServerTimeTool::serverTimeSpanSeconds, T);
    ServerTimeTool::serverTimeSpanSeconds = 1000.5;
    ServerTimeTool::realtimeSinceStartup = ServerTimeTool::RealtimeNow();
    // The tie goes to the even neighbour: 1000.5 gives 1000, where rounding half up would give
    // 1001, and 1001.5 gives 1002.
    EXPECT_EQ(ServerTimeTool::ServerTimeSpanSecondsInt32(), 1000);
    ServerTimeTool::serverTimeSpanSeconds = 1001.5;
    EXPECT_EQ(ServerTimeTool::ServerTimeSpanSecondsInt32(), 1002);
    ServerTimeTool::Set(2000);
    net.harness().StepSeconds(2.0);  // the engine's real clock moves on
    // Set took 2000 as the time at that moment, and the two seconds stepped since then are added
    // on reading.
    EXPECT_NEAR(ServerTimeTool::ServerTimeSpanSeconds(), 2002, 0.05);

    HttpRequest req(nullptr);
    req.SetNotUpdateTimestamp(12345);
    req.AutoTimestampParam();  // an existing timestamp stays
    EXPECT_EQ(req.Params.size(), 1u);
    EXPECT_EQ(req.GetParamTimeStamp(), 12345);
    // With no timestamp pair to read, the value falls back to the server clock; the tolerance of 1
    // covers rounding to a whole second.
    HttpRequest none(nullptr);
    EXPECT_NEAR(none.GetParamTimeStamp(), 2002, 1);
}

TEST_F(Signing, LoginParamsAndTimeZoneTexts) {
    struct Case {
        long offset;
        const char* text;
    };
    // Offsets are in seconds and the hours are cut toward zero: 19800 is 5.5 hours and gives 5,
    // and -12600 is -3.5 hours and gives -3, where rounding down would give -4.
    for (Case c : {Case{28800, "8"}, Case{-18000, "-5"}, Case{0, "0"}, Case{19800, "5"},
                   Case{-12600, "-3"}, Case{20700, "5"}, Case{-34200, "-9"}}) {
        EXPECT_EQ(HttpRequest::TimezoneText(c.offset), c.text) << c.offset;
    }
    // The cached text is static and outlives a single test, so it is cleared to have it computed
    // afresh here.
    HttpRequest::timezone.reset();
    HttpRequest::crackCommon = "";
    platform::DeviceInfo device = platform::Services::Device();
    device.systemLanguage = "ChineseSimplified";
    platform::Services::SetDevice(device);
    HttpRequest req(nullptr);
    req.AddLoginParams("d-1");
    ASSERT_EQ(req.Params.size(), 3u);
    EXPECT_EQ(req.Params[0].first, "timezone");
    EXPECT_EQ(req.Params[1].first, "language");
    EXPECT_EQ(HttpRequest::ValueText(req.Params[1].second), "ChineseSimplified");
    EXPECT_EQ(HttpRequest::ValueText(req.Params[2].second), "d-1");
    // The first form asked fills the cache for the process.
    const std::string first = HttpRequest::Timezone();
    EXPECT_EQ(HttpRequest::TimezoneOld(), first);
}

}  // namespace
