#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "base/engine/Log.h"
#include "base/net/paycenter/GetMerchantRequest.h"
#include "base/net/paycenter/LaunchCreditCardResponse.h"
#include "base/net/paycenter/LaunchPaypalRequest.h"
#include "base/net/paycenter/LaunchPaypalResponse.h"
#include "base/net/paycenter/QueryOrderRequest.h"
#include "base/net/paycenter/QueryOrderResponse.h"
#include "base/payment/FunctionDefine.h"
#include "base/util/Crypto.h"
#include "base/util/ServerTimeTool.h"
#include "net/NetFixture.h"
#include "support/FakeHttpClient.h"
#include "util/PeerProcess.h"

namespace {

using namespace pipfold::NetWorkPayC;
using pipfold::ServerTimeTool;
using pipfold::test::RunPeer;
using pipfold::test::TestSecrets;

// Server time given to the fixture. Timestamps in requests are compared with this number written
// out, so the clock must be set from it before a request is generated.
constexpr std::int32_t T = 1700000000;

// The signature as Python computes it from the pairs (one "key\tvalue" per line, any order).
std::string PySignature(const std::vector<std::pair<std::string, std::string>>& pairs) {
    // Python splits at the first tab, so a value may hold further tabs but not a newline. Keys are
    // sorted by their bytes, which puts "_" before lower-case letters. Each pair adds base64(key),
    // base64(value) and "&"; the app secret follows unencoded, and the MD5 of the whole is written
    // as lower-case hex.
    std::string input;
    for (const auto& [k, v] : pairs) input += k + "\t" + v + "\n";
    return RunPeer(
        "python3 -c 'import sys,base64,hashlib\n"
        "pairs=[l.split(\"\\t\",1) for l in sys.stdin.read().splitlines()]\n"
        "pairs.sort(key=lambda p: p[0].encode())\n"
        "b64=lambda s: base64.b64encode(s.encode()).decode()\n"
        "base=\"\".join(b64(k)+b64(v)+\"&\" for k,v in pairs)+sys.argv[1]\n"
        "sys.stdout.write(hashlib.md5(base.encode()).hexdigest())' " +
            pipfold::test::ShellQuote(TestSecrets::payCenterAppSecret),
        input);
}

// Gives each test a fresh fake client and a hub with test settings. fake is declared before net
// because net is constructed from it.
class PayCenterRequests : public ::testing::Test {
  protected:
    // The clock is pinned in the body, after net exists: a waking hub sets the server time to the
    // present and would overwrite T. Both fields change together, so that T is paired with this
    // moment.
    PayCenterRequests()
        : fake(std::make_shared<platform::FakeHttpClient>()),
          net(fake, pipfold::test::TestConfig("http://127.0.0.1:9")) {
        ServerTimeTool::serverTimeSpanSeconds = T;
        ServerTimeTool::realtimeSinceStartup = ServerTimeTool::RealtimeNow();
    }
    std::shared_ptr<platform::FakeHttpClient> fake;
    pipfold::test::NetFixture net;
};

TEST_F(PayCenterRequests, BaseParamsThenCallerParamsSignedAsTheCenterDoes) {
    LaunchPaypalRequest req(nullptr);
    // A new request already holds three parameters, in a fixed order that later index checks rely
    // on. The timestamp is not among them; it arrives when the request is generated.
    ASSERT_EQ(req.Params.size(), 3u);
    EXPECT_EQ(req.Params[0].first, "nonce");
    EXPECT_EQ(req.Params[1].first, "app_key");
    EXPECT_EQ(req.Params[2].first, "app_user_id");
    std::string nonce = PayCenterRequest::ValueText(req.Params[0].second);
    EXPECT_EQ(nonce.size(), 16u);
    for (char c : nonce) EXPECT_NE(PayCenterRequest::nonceChars.find(c), std::string::npos);
    // std::get throws if the id is stored as another type, so this also checks that it is held as
    // a 32-bit integer.
    EXPECT_EQ(std::get<std::int32_t>(req.Params[2].second), net.hub().userId);
    EXPECT_GE(net.hub().userId, 10000);
    EXPECT_LT(net.hub().userId, 50000);

    req.AddParam("app_order_id", "2024-3-5-1-123456-7");
    req.AddParam("amount", 9.99);
    req.AddParam("callback_url", "http://cb/?a=1&b=2");
    req.AddParam("currency", "USD");
    platform::HttpRequestSpec send;
    req.SetFormFields(send);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& f : send.formFields) {
        // The signature cannot cover itself, so it is left out. Three base parameters, four from
        // the caller and the timestamp make the eight pairs expected below.
        if (f.name != "signature") pairs.emplace_back(f.name, f.value);
    }
    ASSERT_EQ(pairs.size(), 8u);
    EXPECT_EQ(pairs[3].first, "app_order_id");  // insertion order on the wire
    EXPECT_EQ(pairs[4].second, "9.99");
    EXPECT_EQ(pairs[7].first, "timestamp");
    EXPECT_EQ(pairs[7].second, std::to_string(T));
    EXPECT_EQ(send.formFields.back().name, "signature");
    // The pairs are handed over in wire order and Python sorts its own copy. A match therefore
    // shows that the signature is made over sorted pairs while the fields are still sent in
    // insertion order.
    EXPECT_EQ(send.formFields.back().value, PySignature(pairs));
    EXPECT_EQ(*req.signature, send.formFields.back().value);
}

TEST_F(PayCenterRequests, EveryPairContributesBase64KeyThenBase64ValueThenAmpersand) {
    QueryOrderRequest req("A1", nullptr);
    // The capture has to exist before GenGetParams runs, since that call writes the log line
    // checked further down.
    engine::LogCapture log;
    std::string query = req.GenGetParams();
    // The example pair, and the list sorted in place with "_" before letters.
    std::vector<std::string> keys;
    for (const auto& [k, v] : req.Params) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"app_key", "app_user_id", "nonce", "order_no",
                                              "timestamp"}));
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& [k, v] : req.Params) pairs.emplace_back(k, PayCenterRequest::ValueText(v));
    EXPECT_EQ(*req.signature, PySignature(pairs));
    // "order_no" encodes to "b3JkZXJfbm8=" and "A1" to "QTE=". The "=" padding stays in, and the
    // one "&" comes after the value, not between key and value.
    EXPECT_EQ(pipfold::Crypto::Base64Encode("order_no") + pipfold::Crypto::Base64Encode("A1") + "&",
              "b3JkZXJfbm8=QTE=&");
    // The signature leads the query and the pairs follow in sorted order. The expected text is
    // joined from the plain values, with no URL escaping.
    std::string expected = "signature=" + *req.signature;
    for (const auto& [k, v] : pairs) expected += "&" + k + "=" + v;
    EXPECT_EQ(query, expected);
    EXPECT_TRUE(log.Contains("api=client/orders/query signature=" + *req.signature));
    // A later send carries a new timestamp, replaced in its place, and a new signature.
    std::string first = *req.signature;
    ServerTimeTool::serverTimeSpanSeconds = T + 7;
    (void)req.GenGetParams();
    EXPECT_EQ(req.Params.size(), 5u);
    // "timestamp" sorts last of the five keys, hence index 4.
    EXPECT_EQ(PayCenterRequest::ValueText(req.Params[4].second), std::to_string(T + 7));
    EXPECT_NE(*req.signature, first);
}

// ValueText must give the shortest digits that still read back as the same double. The text goes
// into the signature, so another spelling of the same number would sign differently. 1e21 is
// written out in 22 digits, 1.5e-7 becomes "0.00000015", and 0.30000000000000004 keeps its tail
// because it is a different double from 0.3.
TEST_F(PayCenterRequests, DoublesAreWrittenShortestWithoutExponent) {
    struct Case {
        double v;
        const char* text;
    };
    for (Case c :
         {Case{5.0, "5"}, Case{9.99, "9.99"}, Case{0.1, "0.1"}, Case{-2.5, "-2.5"},
          Case{1e21, "1000000000000000000000"}, Case{1.5e-7, "0.00000015"},
          Case{123456.789, "123456.789"}, Case{0.30000000000000004, "0.30000000000000004"}}) {
        EXPECT_EQ(PayCenterRequest::ValueText(c.v), c.text);
    }
    EXPECT_EQ(PayCenterRequest::ValueText(std::int64_t{-9000000000}), "-9000000000");
    EXPECT_EQ(PayCenterRequest::ValueText(std::int32_t{-3}), "-3");
}

TEST_F(PayCenterRequests, JsonBodyTypesItsValuesAndSkipsBadPairs) {
    QueryOrderRequest req("A&1", nullptr);
    req.AddParam("pay_status", 3);
    req.AddParam("amount", 5.0);
    req.AddParam("big", std::int64_t{9000000000});
    req.AddParam("flag", true);
    req.AddParam("", "x");
    req.Params.emplace_back("gone", PayCenterRequest::Value{});
    engine::LogCapture log;
    std::string body = req.GenPostJsonData();
    EXPECT_TRUE(log.Contains(
        "PayCenterRequest GenPostData skipped a pair: api=client/orders/query error:Key=null"));
    EXPECT_TRUE(log.Contains(
        "PayCenterRequest GenPostData skipped a pair: api=client/orders/query error:Value=null"));
    auto j = pipfold::Json::parse(body);
    EXPECT_EQ(j["order_no"], "A&1");
    EXPECT_EQ(j["pay_status"], 3);
    EXPECT_EQ(j["amount"], 5);
    EXPECT_EQ(j["big"], 9000000000LL);
    EXPECT_EQ(j["flag"], true);
    EXPECT_EQ(j["timestamp"], T);
    EXPECT_EQ((--j.end()).key(), "signature");
    EXPECT_FALSE(j.contains("gone"));
}

TEST_F(PayCenterRequests, MerchantQueryCarriesTheBuildCodeAndWaitNamesArePrefixed) {
    GetMerchantRequest req("g1", nullptr);
    EXPECT_EQ(req.api, "pay/merchant");
    // Indexes 0 to 2 are the base parameters, so the request's own ones start at 3.
    EXPECT_EQ(PayCenterRequest::ValueText(req.Params[3].second), "g1");
    EXPECT_EQ(req.Params[4].first, "version");
    EXPECT_EQ(PayCenterRequest::ValueText(req.Params[4].second), "77");
    req.SetWaitName("CreditCardUI");
    EXPECT_EQ(req.waitName(), "PayC_CreditCardUI");
    // x2 and X2 differ in letter case only; the digest is the same.
    EXPECT_EQ(PayCenterRequest::GetMD5x2("abc"), "900150983cd24fb0d6963f7d28e17f72");  // RFC 1321
    EXPECT_EQ(PayCenterRequest::GetMD5X2("abc"), "900150983CD24FB0D6963F7D28E17F72");
    std::set<std::string> nonces;
    for (int i = 0; i < 50; ++i) nonces.insert(PayCenterRequest::CreateNoncestr());
    // The set drops duplicates, so 50 entries mean that no nonce was repeated.
    EXPECT_EQ(nonces.size(), 50u);
}

TEST(PayCenterResponseTest, StatusErrorsAndUnreadableAnswers) {
    auto ok = PayCenterResponse::ToObject<LaunchPaypalResponse>(
        R"({"status":1,"data":{"step":"webview","url":"http://p","monitor":{"sub_string":["/ok"]}},"x":2})");
    EXPECT_FALSE(ok->IsFailed());
    EXPECT_EQ(ok->data.step, "webview");
    EXPECT_EQ(ok->ErrorString(), "");
    // The user text is the general failure message even on a successful answer, so ask IsFailed()
    // before showing it.
    EXPECT_EQ(ok->ErrorStringToUser(), "Charge Failed");

    auto none = PayCenterResponse::ToObject<QueryOrderResponse>(R"({"data":{"status":3}})");
    // A missing status reads as -1, which counts as failed. The data block is still read:
    // IsFailed() looks at the outer status and IsPaid() at data.status, so the two can both be
    // true.
    EXPECT_EQ(none->Status(), -1);
    EXPECT_TRUE(none->IsFailed());
    EXPECT_TRUE(none->data.IsPaid());

    auto declined = PayCenterResponse::ToObject<QueryOrderResponse>(
        R"({"status":0,"error":{"error_code":402,"error_msg":"Card declined"}})");
    EXPECT_EQ(declined->ErrorString(), "error_code=402,error_msg=Card declined");
    EXPECT_EQ(declined->ErrorStringToUser(), "Card declined");

    // Text that is not JSON and fields of the wrong type still give a usable record instead of an
    // exception. ErrorString() carries the reason, while the user sees the general message.
    for (const char* bad : {"<html>", R"({"status":"1"})", R"({"data":{"status":"paid"}})", ""}) {
        auto r = PayCenterResponse::ToObject<QueryOrderResponse>(bad);
        EXPECT_TRUE(r->IsFailed()) << bad;
        EXPECT_EQ(r->ErrorStringToUser(), "Charge Failed") << bad;
        EXPECT_NE(r->ErrorString().find("not readable"), std::string::npos) << r->ErrorString();
    }
    EXPECT_EQ(pipfold::Json::parse(ok->ToJson())["data"]["url"], "http://p");
}

TEST_F(PayCenterRequests, HelperScriptsAreDecryptedWithTheAppSecret) {
    // Sixteen characters, the length of one AES block, as CBC mode needs for its IV.
    const std::string iv = "0123456789abcdef";
    auto encrypt = [&](const std::string& script) {
        // The key is the app secret's own bytes in hex, not a password to derive from; AES-192
        // takes 24 of them. -A keeps the base64 on one line, and trailing newlines are cut so that
        // the text can be embedded in a helper entry.
        std::string out = RunPeer("openssl enc -aes-192-cbc -base64 -A -K " +
                                      pipfold::Crypto::Hex(TestSecrets::payCenterAppSecret, false) +
                                      " -iv " + pipfold::Crypto::Hex(iv, false),
                                  script);
        while (!out.empty() && out.back() == '\n') out.pop_back();
        return out;
    };
    LaunchCreditCardResponse::Data data;
    EXPECT_FALSE(data.HelperToJavaScript());
    // A usable entry is the IV, one "#" and the base64 ciphertext. The bad ones have no "#", a
    // second "#", no sub string, or a block that encrypt() did not make. They are skipped one by
    // one, leaving "/3ds" and "/done" in their original order.
    data.helpers = {{"/3ds", iv + "#" + encrypt("fill('otp');")},
                    {"/nohash", encrypt("x")},
                    {"/two", iv + "#" + encrypt("y") + "#z"},
                    {"", iv + "#" + encrypt("no sub string")},
                    {"/garbled", iv + "#AAAAAAAAAAAAAAAAAAAAAA=="},
                    {"/done", iv + "#" + encrypt("close(); // ü")}};
    auto scripts = data.HelperToJavaScript();
    ASSERT_TRUE(scripts);
    ASSERT_EQ(scripts->size(), 2u);
    EXPECT_EQ((*scripts)[0].sub_string, "/3ds");
    EXPECT_EQ((*scripts)[0].script, "fill('otp');");
    EXPECT_EQ((*scripts)[1].script, "close(); // ü");
    // A list with nothing usable gives an empty result, whereas having no helpers gives no result
    // at all.
    data.helpers = {{"/nohash", "plain"}};
    ASSERT_TRUE(data.HelperToJavaScript());
    EXPECT_TRUE(data.HelperToJavaScript()->empty());
}

}  // namespace
