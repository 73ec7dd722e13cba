// The payment center against requests signed by hand (Python peer).
#include <gtest/gtest.h>

#include "PayCenterApi.h"
#include "SandboxFixture.h"

namespace pipfold::sandbox::test {
namespace {

// Checks the signed interface from outside: well-formed requests open orders, and each kind of
// flaw gets its own error code. Signatures come from the Python peer, so a mistake in the server's
// signing code cannot cancel itself out.
class PayCenter : public SandboxFixture {
  protected:
    // Tests reach into this list by position, with amount at index 1. Changing the order of the
    // pairs means changing those tests as well.
    Pairs PaypalParams(const std::string& appOrderId) {
        return {{"app_order_id", appOrderId},
                {"amount", "9.99"},
                {"callback_url", "http://"},
                {"currency", "USD"}};
    }
};

// The launch and the query must describe the same order. The amount comes back as the text 9.99,
// so it is not turned into a number in the answer.
TEST_F(PayCenter, SignedPaypalLaunchOpensAnOrderAndQueryReadsIt) {
    const auto launch = PayPost("payments/paypal", SignedPay(PaypalParams("2024-3-5-17-123456-7")));
    ASSERT_EQ(launch.value("status", -1), 1) << launch.dump();
    const auto& data = launch["data"];
    EXPECT_EQ(data["step"], "webview");
    EXPECT_EQ(data["app_order_id"], "2024-3-5-17-123456-7");
    const std::string orderNo = data["order_no"];
    EXPECT_EQ(data["url"], server_->BaseUrl() + "/checkout/" + orderNo);
    EXPECT_EQ(data["monitor"]["sub_string"],
              nlohmann::json::array({"/checkout/return/paid", "/checkout/return/cancelled"}));

    const auto query = PayGet("client/orders/query", SignedPay({{"order_no", orderNo}}));
    ASSERT_EQ(query.value("status", -1), 1) << query.dump();
    EXPECT_EQ(query["data"]["status"], 0);
    EXPECT_EQ(query["data"]["amount"], "9.99");
    EXPECT_EQ(query["data"]["app_order_id"], "2024-3-5-17-123456-7");
}

// A repeated launch is harmless when it asks for the same thing: it returns the first order's
// number. The same id with amount 20 instead of 9.99 is a conflict, not a second order and not an
// update.
TEST_F(PayCenter, SameAppOrderIdAnswersTheSameOrder) {
    const auto first = PayPost("payments/paypal", SignedPay(PaypalParams("dup-1")));
    const auto again = PayPost("payments/paypal", SignedPay(PaypalParams("dup-1")));
    ASSERT_EQ(again.value("status", -1), 1);
    EXPECT_EQ(first["data"]["order_no"], again["data"]["order_no"]);
    Pairs other = PaypalParams("dup-1");
    other[1].second = "20";
    EXPECT_EQ(PayPost("payments/paypal", SignedPay(other))["error"]["error_code"],
              PayCenterApi::kOrderConflict);
}

TEST_F(PayCenter, MerchantAndApplePayAnswerTheirRecords) {
    const auto merchant =
        PayPost("pay/merchant", SignedPay({{"group", "default"}, {"version", "1"}}));
    ASSERT_EQ(merchant.value("status", -1), 1) << merchant.dump();
    EXPECT_EQ(merchant["data"]["group"], "default");
    EXPECT_TRUE(merchant["data"]["id"].is_number_integer());

    // Apple Pay finishes within the launch, with step complete and state 3 in the same answer. It
    // also gets by without the callback address and currency that the PayPal launches send.
    const auto apple =
        PayPost("payments/apple_pay", SignedPay({{"app_order_id", "ap-1"}, {"amount", "5"}}));
    ASSERT_EQ(apple.value("status", -1), 1) << apple.dump();
    EXPECT_EQ(apple["data"]["step"], "complete");
    EXPECT_EQ(apple["data"]["status"], 3);
}

TEST_F(PayCenter, JsonBodyWithTypedMembersIsSignedByTheirTextForms) {
    // A raw-body client writes the amount as a JSON number and signs its text form "5".
    Pairs pairs = SignedPay({{"app_order_id", "json-1"},
                             {"amount", "5"},
                             {"callback_url", "http://"},
                             {"currency", "USD"}});
    // The signature covers texts while the body carries numbers. The JSON library writes 5.0 with
    // its decimal point, so the server has to bring it back to the signed form 5 before checking,
    // or the signature would not match.
    nlohmann::ordered_json body;
    for (const auto& [k, v] : pairs) {
        if (k == "amount") {
            body[k] = 5.0;
        } else if (k == "app_user_id") {
            body[k] = 4242;
        } else {
            body[k] = v;
        }
    }
    auto result = Client().Post("/api/v1/payments/paypal", body.dump(), "application/json");
    const auto answer = ParseBody(result);
    EXPECT_EQ(answer.value("status", -1), 1) << answer.dump();
}

// Every refusal is status 0 with an error naming the reason.
TEST_F(PayCenter, RefusesWhatARealServiceRefuses) {
    struct Case {
        const char* name;
        // Requests are built by a function and not stored ready-made, because the time cases shift
        // the clock while signing. Each build runs right before its request is sent.
        std::function<Pairs()> build;
        int code;
    };
    const std::vector<Case> cases = {
        {"bad signature",
         [&] {
             auto p = SignedPay(PaypalParams("bad-sig"));
             // The first digit is replaced by a different one whatever it was: an a becomes b,
             // anything else becomes a. The length stays right, so it is the comparison that
             // fails.
             p.back().second[0] = p.back().second[0] == 'a' ? 'b' : 'a';
             return p;
         },
         PayCenterApi::kBadSignature},
        {"value changed after signing",
         [&] {
             auto p = SignedPay(PaypalParams("tamper"));
             // Signing puts three pairs in front of the caller's, so amount moves from index 1 to
             // index 4.
             p[4].second = "0.01";  // amount
             return p;
         },
         PayCenterApi::kBadSignature},
        {"signed with another secret",
         [&] {
             // Signed by hand because the fixture's helper uses the proper secret. The list lacks
             // the order id and amount of a launch, yet the expected code is kBadSignature, so the
             // signature is judged before those parameters.
             Pairs p = {{"nonce", "n-other"},
                        {"app_key", kAppKey},
                        {"app_user_id", "1"},
                        {"order_no", "x"},
                        {"timestamp", std::to_string(now_.load())}};
             p.emplace_back("signature", Peer::PythonPayCenterSignature(p, "another-secret"));
             return p;
         },
         PayCenterApi::kBadSignature},
        {"wrong app key",
         [&] {
             // The signature is made with the right secret, which leaves the key name as the
             // reason for the refusal.
             Pairs p = {{"nonce", "n-key"},
                        {"app_key", "someone-else"},
                        {"app_user_id", "1"},
                        {"order_no", "x"},
                        {"timestamp", std::to_string(now_.load())}};
             p.emplace_back("signature", Peer::PythonPayCenterSignature(p, kAppSecret));
             return p;
         },
         PayCenterApi::kUnknownAppKey},
        {"stale timestamp",
         [&] {
             // Moving the clock back while signing and then forward again yields a timestamp 301
             // seconds old on arrival. That is one second beyond the accepted limit of 300.
             now_ -= 301;
             auto p = SignedPay(PaypalParams("stale"));
             now_ += 301;
             return p;
         },
         PayCenterApi::kStaleTimestamp},
        {"timestamp from the future",
         [&] {
             now_ += 301;
             auto p = SignedPay(PaypalParams("future"));
             now_ -= 301;
             return p;
         },
         PayCenterApi::kStaleTimestamp},
        {"no signature",
         [&] {
             auto p = SignedPay(PaypalParams("nosig"));
             // The signature is the last pair, so dropping the last pair removes it and nothing
             // else.
             p.pop_back();
             return p;
         },
         PayCenterApi::kMissingParameter},
        {"missing amount",
         [&] {
             return SignedPay({{"app_order_id", "m"}, {"callback_url", "x"}, {"currency", "USD"}});
         },
         PayCenterApi::kMissingParameter},
        {"amount not a number",
         [&] {
             auto p = PaypalParams("nan");
             // Many number parsers would read 1e3 as 1000, but the amount has to be plain decimal
             // text. It is changed before signing so that the signature still holds.
             p[1].second = "1e3";
             return SignedPay(p);
         },
         PayCenterApi::kMalformedRequest},
    };
    for (const auto& c : cases) {
        const auto answer = PayPost("payments/paypal", c.build());
        EXPECT_EQ(answer.value("status", -1), 0) << c.name << ": " << answer.dump();
        EXPECT_EQ(answer["error"].value("error_code", 0), c.code) << c.name;
        EXPECT_FALSE(answer["error"].value("error_msg", "").empty()) << c.name;
    }
}

// The counterpart of the two 301-second cases: a timestamp exactly 300 seconds off is accepted on
// either side, so the limit itself belongs to the window.
TEST_F(PayCenter, WithinTheWindowEdgesAreAccepted) {
    for (int skew : {-300, 300}) {
        now_ += skew;
        auto pairs = SignedPay(PaypalParams("edge" + std::to_string(skew)));
        now_ -= skew;
        EXPECT_EQ(PayPost("payments/paypal", pairs).value("status", -1), 1) << skew;
    }
}

TEST_F(PayCenter, ReplayIsRefusedButARetryWithANewTimestampIsNot) {
    // The nonce is fixed so that it can be sent again. Sending the same pairs twice repeats nonce,
    // timestamp and signature alike.
    const auto pairs = SignedPay(PaypalParams("replay"), "fixed-nonce-0001");
    EXPECT_EQ(PayPost("payments/paypal", pairs).value("status", -1), 1);
    const auto replay = PayPost("payments/paypal", pairs);
    EXPECT_EQ(replay.value("status", -1), 0);
    EXPECT_EQ(replay["error"]["error_code"], PayCenterApi::kNonceReused);

    // The client's retry keeps the nonce and signs a new timestamp.
    now_ += 2;
    EXPECT_EQ(PayPost("payments/paypal", SignedPay(PaypalParams("replay"), "fixed-nonce-0001"))
                  .value("status", -1),
              1);
}

// The nonce may be recorded only after the signature has been checked. Otherwise the forged
// request would use it up, and the genuine one, with the same nonce and timestamp, would be
// refused as a replay.
TEST_F(PayCenter, RefusedSignatureDoesNotUseUpTheNonce) {
    auto pairs = SignedPay(PaypalParams("burn"), "nonce-burn");
    auto forged = pairs;
    // An MD5 digest in hex has 32 characters, so the forgery has the right shape and fails on its
    // content.
    forged.back().second = std::string(32, '0');
    EXPECT_EQ(PayPost("payments/paypal", forged)["error"]["error_code"],
              PayCenterApi::kBadSignature);
    EXPECT_EQ(PayPost("payments/paypal", pairs).value("status", -1), 1);
}

// An unknown order is an answer within the interface, with its own error code, while an unknown
// path is an HTTP 404. The 404 still has a JSON body with status 0, so a client can parse both the
// same way.
TEST_F(PayCenter, QueryOfAnUnknownOrderAndUnknownPath) {
    const auto query = PayGet("client/orders/query", SignedPay({{"order_no", "PCNOPE"}}));
    EXPECT_EQ(query["error"]["error_code"], PayCenterApi::kOrderNotFound);
    auto result = Client().Get("/api/v1/nowhere");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 404);
    EXPECT_EQ(ParseBody(result)["status"], 0);
}

}  // namespace
}  // namespace pipfold::sandbox::test
