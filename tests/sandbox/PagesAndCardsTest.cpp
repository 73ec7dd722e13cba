// Payment pages, their marker addresses, and the test cards on both roads.
#include <base/engine/Log.h>
#include <gtest/gtest.h>

#include <fstream>

#include "OrderStore.h"
#include "PayCenterApi.h"
#include "SandboxFixture.h"
#include "TestCards.h"
#include "base/payment/ProductCatalogue.h"

namespace pipfold::sandbox::test {
namespace {

// Drives the pages as a buyer's browser would and reads the resulting state through the signed
// query. The states seen here are 0 for a new order, 1 once its page was opened, 3 for paid and 9
// for cancelled.
class Pages : public SandboxFixture {
  protected:
    // Launches an order and hands back its number, or an empty string when the data has no
    // order_no. Each test passes its own app_order_id, because a repeated one answers the existing
    // order.
    std::string LaunchPaypal(const std::string& appOrderId) {
        const auto launch = PayPost("payments/paypal", SignedPay({{"app_order_id", appOrderId},
                                                                  {"amount", "5"},
                                                                  {"callback_url", "http://"},
                                                                  {"currency", "USD"}}));
        return launch["data"].value("order_no", "");
    }
    // Extra pairs are added before signing, so the signature covers them. Passing pay_status 0 can
    // cancel an open order, so a test that just wants to look must leave it out. The result is -1
    // when the answer has no status.
    int QueryStatus(const std::string& orderNo, const Pairs& extra = {}) {
        Pairs params = {{"order_no", orderNo}};
        params.insert(params.end(), extra.begin(), extra.end());
        return PayGet("client/orders/query", SignedPay(params))["data"].value("status", -1);
    }
};

// The steps depend on their order: opening the page moves the order from 0 to 1, the button moves
// it to 3, and the cancel afterwards must find it already paid.
TEST_F(Pages, PayEndsOnThePaidMarkerAndTheOrderIsPaid) {
    const std::string orderNo = LaunchPaypal("page-pay");
    ASSERT_FALSE(orderNo.empty());
    auto client = Client();
    auto page = client.Get(("/checkout/" + orderNo).c_str());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("id=\"pay\""), std::string::npos);
    EXPECT_NE(page->body.find("id=\"cancel\""), std::string::npos);
    EXPECT_EQ(QueryStatus(orderNo), 1);  // opened: paying

    // One token serves both buttons. The late cancel below thus arrives with the same form data as
    // the payment, and its outcome comes from the state of the order.
    const std::string formToken = PageFormToken(orderNo);
    auto pay = PressButton(orderNo, "pay", formToken);
    ASSERT_TRUE(pay);
    EXPECT_EQ(pay->status, 303);
    const std::string location = pay->get_header_value("Location");
    EXPECT_NE(location.find("/checkout/return/paid"), std::string::npos) << location;
    // The Location header is absolute while the client takes a path, so the base address is cut
    // off the front by its length.
    auto landing = client.Get(location.substr(server_->BaseUrl().size()).c_str());
    ASSERT_TRUE(landing);
    EXPECT_EQ(landing->status, 200);
    // The page's own redirect has paid the order already. The pay_status 1 sent here reports the
    // marker and has to leave state 3 alone.
    EXPECT_EQ(QueryStatus(orderNo, {{"pay_status", "1"}}), 3);

    // A paid order stays paid: a late cancel lands on the paid marker.
    auto late = PressButton(orderNo, "cancel", formToken);
    EXPECT_NE(late->get_header_value("Location").find("/checkout/return/paid"), std::string::npos);
    EXPECT_EQ(QueryStatus(orderNo, {{"pay_status", "0"}}), 3);
}

// Covers the two ways to cancel, the button and the closing report, and then shows that the
// opposite report leaves an order untouched.
TEST_F(Pages, CancelAndClosingThePageCancelTheOrder) {
    const std::string cancelled = LaunchPaypal("page-cancel");
    auto client = Client();
    auto res = PressButton(cancelled, "cancel");
    ASSERT_TRUE(res);
    EXPECT_NE(res->get_header_value("Location").find("/checkout/return/cancelled"),
              std::string::npos);
    EXPECT_EQ(QueryStatus(cancelled), 9);

    // The web view closed before an end marker: the query says pay_status 0.
    const std::string closed = LaunchPaypal("page-closed");
    EXPECT_EQ(QueryStatus(closed, {{"pay_status", "0"}}), 9);
    // An end marker seen (pay_status 1) does not change an order.
    const std::string open = LaunchPaypal("page-open");
    // The state is 0 and not 1 because this test never opened the page. It also shows that a
    // client's claim to have seen an end marker is not enough to mark an order paid.
    EXPECT_EQ(QueryStatus(open, {{"pay_status", "1"}}), 0);
}

// A well-formed but unknown number and a path that decodes to a script tag get the same 404, for
// the page as well as for its button.
TEST_F(Pages, UnknownOrdersAndOddPathsGetPlainErrors) {
    auto client = Client();
    EXPECT_EQ(client.Get("/checkout/NOPE")->status, 404);
    EXPECT_EQ(client.Post("/checkout/NOPE/pay")->status, 404);
    EXPECT_EQ(client.Get("/checkout/%3Cscript%3E")->status, 404);
}

// With the instant switch on, the launch itself pays the order: the step is complete and the query
// reads 3 with no page visited. The switch has to be set before the launch.
TEST_F(Pages, PaypalInstantAnswersComplete) {
    server_->SetPaypalInstant(true);
    const auto launch = PayPost("payments/paypal", SignedPay({{"app_order_id", "instant"},
                                                              {"amount", "5"},
                                                              {"callback_url", "http://"},
                                                              {"currency", "USD"}}));
    EXPECT_EQ(launch["data"]["step"], "complete");
    EXPECT_EQ(QueryStatus(launch["data"]["order_no"]), 3);
}

class Cards : public SandboxFixture {
  protected:
    // Builds a full set of valid card details around the given number, so a test can break one
    // value and know which one caused the refusal. The year 2099 keeps the card unexpired under
    // the test clock.
    Pairs CardParams(const std::string& appOrderId, std::string_view number) {
        return {{"app_order_id", appOrderId},
                {"amount", "10"},
                {"callback_url", "https://example.invalid/cb"},
                {"currency", "USD"},
                {"country", "US"},
                {"card_number", std::string(number)},
                {"cvc", "123"},
                {"year", "2099"},
                {"month", "12"},
                {"first_name", "Ada"},
                {"last_name", "Lovelace"},
                {"email", "ada@example.com"},
                {"white_list", ""}};
    }
};

// Runs each card through a launch and a query, comparing the answer the client gets with the state
// the order is left in. A decline has launch status 0 but still creates an order, which ends in
// state 2.
TEST_F(Cards, EachTestCardLeadsToItsStep) {
    struct Case {
        std::string_view number;
        int status;  // of the launch answer
        const char* step;
        int orderState;
        bool hasUrl;
    };
    // Order state 3 goes with a completed payment and 2 with a decline. State 0 means the order is
    // still open and waits for the page, the browser or the extra form.
    const std::vector<Case> cases = {
        {TestCards::kSuccess, 1, "complete", 3, false},
        {TestCards::kDecline, 0, "", 2, false},
        {TestCards::kWebView, 1, "webview", 0, true},
        {TestCards::kBrowser, 1, "browser", 0, true},
        {TestCards::kWaitForm, 1, "wait_form", 0, false},
        {"4111111111111111", 0, "", 2, false},  // valid, but not a sandbox card: declined
    };
    // The counter gives the cases their own ids, card-0 to card-5. With a shared id, later cases
    // would meet the order of the first one instead of making their own.
    int i = 0;
    for (const auto& c : cases) {
        const std::string id = "card-" + std::to_string(i++);
        const auto answer = PayPost("payments/credit_card", SignedPay(CardParams(id, c.number)));
        SCOPED_TRACE(std::string(c.number) + ": " + answer.dump());
        EXPECT_EQ(answer.value("status", -1), c.status);
        // Declined cards must pass this too, since the order number read below comes from the same
        // data object.
        ASSERT_TRUE(answer.contains("data"));
        EXPECT_EQ(answer["data"]["step"], c.step);
        EXPECT_EQ(answer["data"]["url"].get<std::string>().empty(), !c.hasUrl);
        const std::string orderNo = answer["data"]["order_no"];
        EXPECT_EQ(
            PayGet("client/orders/query", SignedPay({{"order_no", orderNo}}))["data"]["status"],
            c.orderState);
        if (c.status == 0) {
            EXPECT_EQ(answer["error"]["error_code"], PayCenterApi::kCardDeclined);
        }
        if (std::string(c.step) == "wait_form") {
            EXPECT_FALSE(answer["data"]["fields"].empty());
        }
    }
}

// Unwraps the helper script as a client would: split off the IV, decode the outer base64 to cipher
// bytes, decrypt with the app secret, then decode the inner base64 to reach the script. Python and
// OpenSSL do the work, so the server's own crypto code is not checked against itself.
TEST_F(Cards, WebViewHelperDecryptsWithTheAppSecretToBase64OfTheScript) {
    const auto answer =
        PayPost("payments/credit_card", SignedPay(CardParams("helper", TestCards::kWebView)));
    ASSERT_EQ(answer["data"]["helpers"].size(), 1u) << answer.dump();
    const auto& helper = answer["data"]["helpers"][0];
    // A client picks the helper by looking for sub_string inside the page address, so the launch
    // address has to contain it.
    EXPECT_NE(
        answer["data"]["url"].get<std::string>().find(helper["sub_string"].get<std::string>()),
        std::string::npos);
    const std::string content = helper["content"];
    // The content is the IV, one hash sign, then the base64 cipher. Base64 does not use that sign,
    // and the second search proves the IV does not either, so the split is unambiguous.
    const size_t hash = content.find('#');
    ASSERT_NE(hash, std::string::npos);
    ASSERT_EQ(content.find('#', hash + 1), std::string::npos);
    const std::string iv = content.substr(0, hash);
    // CBC mode needs an IV of one AES block, 16 bytes. It is used as raw text here, not as hex.
    ASSERT_EQ(iv.size(), 16u);
    const std::string cipher = Peer::PythonBase64Decode(content.substr(hash + 1));
    const std::string inner = Peer::OpensslAesDecrypt(kAppSecret, iv, cipher);
    const std::string script = Peer::PythonBase64Decode(inner);
    EXPECT_NE(script.find("function all()"), std::string::npos) << script;
}

// Bad details differ from a decline: a declined card leaves an order behind, while these are
// turned down with kInvalidCard and no data object at all.
TEST_F(Cards, InvalidDetailsAreRefusedWithoutAnOrder) {
    struct Case {
        const char* key;
        const char* value;
    };
    // In the first number the Luhn sum is 79, because the eight doubled fours give 64 and the
    // other digits 15. A final 2 would make it 80, a multiple of 10. The spaced number has the
    // right digits and is still refused, so spaces are not stripped.
    const std::vector<Case> cases = {{"card_number", "4242424242424241"},  // Luhn fails
                                     {"card_number", "4242 4242 4242 4242"},
                                     {"cvc", "12"},
                                     {"month", "13"},
                                     {"year", "23"},
                                     {"year", "2020"},  // expired against the test clock
                                     {"first_name", ""},
                                     {"email", "no-at-sign"}};
    for (const auto& c : cases) {
        // Key and value together keep the ids apart where a key occurs twice, as in bad-year23 and
        // bad-year2020.
        auto params = CardParams(std::string("bad-") + c.key + c.value, TestCards::kSuccess);
        // The value is swapped before signing. The signature therefore matches, and the refusal
        // can be put down to the card details.
        for (auto& [k, v] : params) {
            if (k == c.key) v = c.value;
        }
        const auto answer = PayPost("payments/credit_card", SignedPay(params));
        EXPECT_EQ(answer.value("status", -1), 0) << c.key << "=" << c.value;
        EXPECT_EQ(answer["error"]["error_code"], PayCenterApi::kInvalidCard) << answer.dump();
        EXPECT_FALSE(answer.contains("data"));
    }
}

TEST_F(Cards, CardDataNeverReachesTheLogOrTheDatabase) {
    // The capture has to exist before the request is sent, or the lines written while handling it
    // would be missed.
    engine::LogCapture log;
    PayPost("payments/credit_card", SignedPay(CardParams("private", TestCards::kSuccess)));
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find(TestCards::kSuccess), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("Lovelace"), std::string::npos) << line.text;
    }
    // The server is stopped first so that the files are not being written while they are read.
    server_->Stop();
    std::ifstream db(DbPath(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(db)), std::istreambuf_iterator<char>());
    // With write-ahead logging, recent rows may sit in this side file and not yet in the main one,
    // so both are searched. If the file does not exist, the stream yields no bytes and nothing is
    // appended.
    std::ifstream wal(DbPath() + "-wal", std::ios::binary);
    bytes.append((std::istreambuf_iterator<char>(wal)), std::istreambuf_iterator<char>());
    // Finding the app_order_id proves that the search looks at real order data. Without this, an
    // empty read would pass the two checks that follow.
    EXPECT_NE(bytes.find("private"), std::string::npos);            // the order is there…
    EXPECT_EQ(bytes.find(TestCards::kSuccess), std::string::npos);  // …its card is not
    EXPECT_EQ(bytes.find("Lovelace"), std::string::npos);
}

// On this road the order comes first and the card second: create answers wait_form, and the form
// commit then carries the card details. The same cards must lead to the same steps as at the
// payment center.
TEST_F(Cards, GameServerFormCommitFollowsTheSameCards) {
    struct Case {
        std::string_view number;
        const char* step;
        bool failed;
    };
    for (const auto& c : std::vector<Case>{{TestCards::kSuccess, "complete", false},
                                           {TestCards::kDecline, "", true},
                                           {TestCards::kWebView, "webview", false},
                                           {TestCards::kBrowser, "browser", false},
                                           {TestCards::kWaitForm, "wait_form", false}}) {
        const auto created = GamePost("charge/create/credit_card", SignedGame({}, false));
        ASSERT_EQ(created["data"]["step"], "wait_form");
        const std::string orderId = created["data"]["order_id"];
        // Searching backwards from position 0 can match just at the start, which makes this a
        // prefix test.
        EXPECT_EQ(orderId.rfind("credit_card_", 0), 0u);
        Pairs params = {{"order_id", orderId}, {"card_number", std::string(c.number)},
                        {"cvc", "123"},        {"month", "1"},
                        {"year", "2099"},      {"first_name", "Ada"},
                        {"last_name", "L"},    {"email", "a@b.co"}};
        const auto answer = GamePost("charge/form/commit", SignedGame(params, false));
        SCOPED_TRACE(std::string(c.number) + ": " + answer.dump());
        // A declined card still answers code 0, since the request itself was handled. The decline
        // shows in the data, as an empty step and error_code 400.
        ASSERT_EQ(answer["code"], 0);
        EXPECT_EQ(answer["data"]["step"], c.step);
        EXPECT_EQ(answer["data"].contains("error_code"), c.failed);
        if (c.failed) {
            EXPECT_EQ(answer["data"]["error_code"], 400);
        }
        // The script is plain base64 here, so one decoding is enough. The payment center's helper
        // has an encrypted layer around it.
        if (std::string(c.step) == "webview") {
            const std::string script =
                Peer::PythonBase64Decode(answer["data"]["javascript"][0]["script"]);
            EXPECT_NE(script.find("function all()"), std::string::npos);
        }
        // The one-time code goes to the same address with the same order_id and no card fields.
        // The order has to remember that it already accepted a card.
        if (std::string(c.step) == "wait_form") {
            const auto otp =
                GamePost("charge/form/commit",
                         SignedGame({{"order_id", orderId}, {"otp", "123456"}}, false));
            EXPECT_EQ(otp["data"]["step"], "complete") << otp.dump();
        }
    }
}

TEST_F(Cards, PaymentQueryOfTheGameServerSeesThePaymentCenterOrder) {
    const auto order = GamePost("payment/order", SignedGame({{"name", "credit_card"},
                                                             {"charge_id", "2"},
                                                             {"use_channel_recommend", "0"},
                                                             {"session_id", "s"}},
                                                            false));
    const std::string appOrderId = order["data"]["app_order_id"];
    EXPECT_EQ(order["data"]["amount"], pipfold::ProductCatalogue::Sold(2)->amount);
    auto query = GamePost("payment/query", SignedGame({{"app_order_id", appOrderId}}, false));
    EXPECT_EQ(query["data"]["status"], 0);
    PayPost("payments/credit_card", SignedPay(CardParams(appOrderId, TestCards::kSuccess)));
    query = GamePost("payment/query", SignedGame({{"app_order_id", appOrderId}}, false));
    EXPECT_EQ(query["data"]["status"], 3) << query.dump();
    EXPECT_EQ(query["data"]["source_name"], "credit_card");
    EXPECT_EQ(query["data"]["recommend_charge"]["id"], 2);
}

// A card launch repeated without its card (a client that lost the first
// answer) names the order made under that app_order_id, or none.
TEST_F(Cards, ALaunchRepeatedWithoutTheCardNamesTheOrderOrNone) {
    const auto first =
        PayPost("payments/credit_card", SignedPay(CardParams("again-1", TestCards::kSuccess)));
    ASSERT_EQ(first.value("status", -1), 1) << first.dump();
    const Pairs bare = {{"app_order_id", "again-1"},
                        {"amount", "10"},
                        {"callback_url", "https://example.invalid/cb"},
                        {"currency", "USD"},
                        {"country", "US"}};
    const auto again = PayPost("payments/credit_card", SignedPay(bare));
    ASSERT_EQ(again.value("status", -1), 1) << again.dump();
    EXPECT_EQ(again["data"]["order_no"], first["data"]["order_no"]);
    EXPECT_EQ(again["data"]["status"], 3);
    EXPECT_EQ(again["data"]["app_order_id"], "again-1");

    Pairs unknown = bare;
    unknown[0].second = "never-launched";
    const auto none = PayPost("payments/credit_card", SignedPay(unknown));
    EXPECT_EQ(none["error"]["error_code"], PayCenterApi::kOrderNotFound) << none.dump();
    EXPECT_FALSE(server_->orders().FindByAppOrderId("paycenter", "never-launched"))
        << "a launch without a card makes no order";

    Pairs otherAmount = bare;
    otherAmount[1].second = "20";
    EXPECT_EQ(PayPost("payments/credit_card", SignedPay(otherAmount))["error"]["error_code"],
              PayCenterApi::kOrderConflict);
}

// charge/create under a client's app_order_id: a repeat answers the same
// order, and payment/query by that name reports its own state.
TEST_F(Cards, AGameServerOrderNamedByTheClientIsAnsweredAgainAndFoundByThatName) {
    const Pairs named = {{"name", "paypal"}, {"charge_id", "2"}, {"app_order_id", "named-1"}};
    const auto create = GamePost("charge/create/", SignedGame(named, false));
    ASSERT_EQ(create["code"], 0) << create.dump();
    const auto again = GamePost("charge/create/", SignedGame(named, false));
    ASSERT_EQ(again["code"], 0) << again.dump();
    EXPECT_EQ(again["data"]["order_id"], create["data"]["order_id"]);

    auto query = [&] {
        return GameGet("payment/query", SignedGame({{"app_order_id", "named-1"}}, true));
    };
    EXPECT_EQ(query()["data"]["status"], 0);
    EXPECT_EQ(query()["data"]["order_no"], create["data"]["order_id"]);
    ASSERT_TRUE(PressButton(create["data"]["order_id"], "pay"));
    EXPECT_EQ(query()["data"]["status"], 3);
    EXPECT_EQ(query()["data"]["charge_id"], 2);

    const auto unknown =
        GameGet("payment/query", SignedGame({{"app_order_id", "never-created"}}, true));
    EXPECT_EQ(unknown["code"], 20001);
    const auto otherPack = GamePost(
        "charge/create/",
        SignedGame({{"name", "paypal"}, {"charge_id", "3"}, {"app_order_id", "named-1"}}, false));
    EXPECT_EQ(otherPack["code"], 20001) << "the name is taken by another charge";
}

}  // namespace
}  // namespace pipfold::sandbox::test
