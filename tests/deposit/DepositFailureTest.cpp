// What each answer of a scripted payment center leads to on the PayPal road:
// the notice, the failure list, the coins and the pending order.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "StoreScene.h"
#include "base/engine/Log.h"
#include "net/NetFixture.h"
#include "support/FakeHttpClient.h"
#include "ui/deposit/routes/PanelRoutes.h"
#include "ui/store/iap/IAP.h"
#include "ui/store/iap/OrderBook.h"

namespace {

using pipfold::OrderBook;
using pipfold::test::StoreScene;

// Counted in the log as a whole fragment on the game server road. The payment center table uses
// the bare words of kNotThrough instead, because it looks for them behind two different prefixes,
// the log's and the toast's.
constexpr const char* kNotice = "ShowNotification = The payment did not go through";
constexpr const char* kNotThrough = "The payment did not go through";
// The 4000 in the product id is not the number of coins: a paid order for this pack credits 1000,
// as the "order paid" row expects.
constexpr const char* kFailureList = "OnChargeFailed productId = com.brightloam.pipfold_4000.coins";
// This launch answer credits nothing by itself. It gives the order its number PC1, and the outcome
// then hangs on what the order query says.
constexpr const char* kComplete =
    R"({"info":"success","status":1,"data":{"step":"complete","order_no":"PC1"}})";

// A paid answer about the pending order PC1, as the center words it.
std::string PaidAnswer() {
    // Must run when the query is answered, not while the table is built: the game's own order id
    // is made at the launch, and the book knows the number PC1 only after the launch answer. With
    // no such order pending, the id goes out empty.
    std::string app;
    for (const auto& p : OrderBook::Pending())
        if (p.order_no == "PC1") app = p.app_order_id;
    return R"({"info":"success","status":1,"data":{"status":3,"order_no":"PC1","app_order_id":")" +
           app + R"(","amount":"10","currency":"USD"}})";
}

// Counts lines, not occurrences, so a line holding the fragment twice still adds one.
int Count(const engine::LogCapture& capture, const std::string& fragment) {
    int n = 0;
    for (const auto& line : capture.lines())
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

// One row of the table: two scripted answers, then what must hold once they are handled. Rows are
// filled by position, so a new field belongs at the end with a default, or every row must change.
struct Case {
    const char* name;
    const char* launch;  // the launch's answer
    const char* query;   // the order query's answer; null: none may be sent
    // Notices of any wording, so a second, unexpected one breaks the row too.
    int notices;
    int failureLists;
    int coins;
    bool panelOpen;
    // Three states: null means the book is empty, "" means one order is kept without a number, and
    // "PC1" means it is kept under the center's number.
    const char* pendingOrderNo;    // the order still pending afterwards; null: none
    const char* logged;            // a line the panel writes
    const char* notice = nullptr;  // what the buyer reads
    // Applies to the launch alone; the order query is answered with 200 in every row.
    int launchStatus = 200;        // the launch answer's HTTP status
};

// Each row buys the same pack through the PayPal channel. A launch that does not reach the
// "complete" step must stop before the order query; one that does is decided by the query's data
// status: 3 pays, 9 cancels and drops the order, 1 leaves it pending.
TEST(DepositFailureTest, EachAnswerOfThePaymentCenterEndsAsItShould) {
    // An order is dropped only on a clear word: a launch refused with an error code, or a query
    // saying cancelled or paid. In doubt it stays. The 500 and 302 rows carry a body with status
    // 1, yet the panel logs status=0 and sends no query, so the body of such an answer does not
    // count.
    const Case cases[] = {
        {"launch without a status", R"({"info":"busy"})", nullptr, 1, 0, 0, true, "",
         "LaunchPaypalCharge_PayC: status= ", kNotThrough},
        {"launch refused",
         R"({"info":"","status":0,"error":{"error_code":40006,"error_msg":"bad"}})", nullptr, 1, 0,
         0, true, nullptr, "<color=orange>LaunchPaypalCharge_PayC: status=0 error_code=40006",
         kNotThrough},
        {"launch answer unreadable", "<html>gateway</html>", nullptr, 1, 0, 0, true, "",
         "LaunchPaypalCharge_PayC: status= ", kNotThrough},
        // The center may have taken the order before the error: it stays, without a number.
        {"HTTP 500 after the center took it", kComplete, nullptr, 1, 0, 0, true, "",
         "LaunchPaypalCharge_PayC: status=0 error_code=0", kNotThrough, 500},
        {"a redirect", kComplete, nullptr, 1, 0, 0, true, "",
         "LaunchPaypalCharge_PayC: status=0 error_code=0", kNotThrough, 302},
        {"no content", "", nullptr, 1, 0, 0, true, "",
         "LaunchPaypalCharge_PayC: status= ", kNotThrough, 204},
        {"accepted without an order", R"({"info":"success","status":1})", nullptr, 1, 0, 0, true,
         "", "LaunchPaypalCharge_PayC: status=1", kNotThrough},
        {"unknown step",
         R"({"info":"success","status":1,"data":{"step":"browser","order_no":"PC1"}})", nullptr, 0,
         0, 0, true, "PC1", "paypal: the payment center answered with an unexpected step: browser",
         nullptr},
        {"order still paying", kComplete, R"({"info":"success","status":1,"data":{"status":1}})", 1,
         1, 0, true, "PC1", "<color=orange>ConfirmResult: status=1 error_code= tips_msg=</color>",
         "The payment is not complete yet"},
        {"order cancelled", kComplete, R"({"info":"success","status":1,"data":{"status":9}})", 1, 1,
         0, true, nullptr, "ConfirmResult: status=9", "Payment cancelled"},
        {"order query refused", kComplete,
         R"({"info":"","status":0,"error":{"error_code":40401,"error_msg":"order not found"}})", 1,
         1, 0, true, "PC1", "OnChargeFailed commondity id = 2", kNotThrough},
        {"order paid", kComplete, "paid", 1, 0, 1000, false, nullptr,
         "LaunchPaypalCharge_PayC.order_no => PC1", "1,000 coins added"},
        {"paid, but about another order", kComplete,
         R"({"info":"success","status":1,"data":{"status":3,"order_no":"PC2","amount":"10","currency":"USD"}})",
         1, 0, 0, true, "PC1", "refused: it names the order PC2"},
    };
    // Coins and pending orders are checked as absolute values, not as differences, so a row needs
    // to start with no coins and an empty book. That is why client, fixture and scene are built
    // anew inside the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto client = std::make_shared<platform::FakeHttpClient>();
        // The script writes to these by reference. They are declared ahead of the fixture and
        // scene, so they outlive both when the row ends and locals are destroyed in reverse order.
        int queries = 0;
        std::string queryUrl;
        bool queryIsGet = false;
        client->SetScript(
            [&](const platform::HttpRequestSpec& r) -> std::optional<platform::HttpResult> {
                if (r.url.find("payments/paypal") != std::string::npos)
                    return platform::FakeHttpClient::Answer(c.launchStatus, c.launch);
                if (r.url.find("orders/query") != std::string::npos) {
                    ++queries;
                    queryUrl = r.url;
                    queryIsGet = r.method == platform::HttpMethod::Get;
                    // A null query cannot be turned into a std::string, so a query that should not
                    // have come gets "{}" and the row fails on the count below instead of
                    // crashing.
                    const std::string query = c.query ? c.query : "{}";
                    // "paid" is a marker, not a body: the real answer is put together here, when
                    // the order's id is known.
                    return platform::FakeHttpClient::Answer(200,
                                                            query == "paid" ? PaidAnswer() : query);
                }
                return platform::FakeHttpClient::Answer(404, "");
            });
        pipfold::test::NetFixture fx(client, pipfold::test::TestConfig("http://127.0.0.1:9"));
        StoreScene scene(fx.harness());
        ASSERT_TRUE(scene.Tap("MainMenu/Shop"));
        fx.harness().StepSeconds(0.5);
        ASSERT_TRUE(scene.Tap("Buy4000Coins"));
        // Opened after the shop and the deposit panel, so that what they log on the way stays out
        // of the counts.
        engine::LogCapture capture;
        ASSERT_TRUE(scene.Tap("DepositInfoUI/No_Main/Info/Channels/paypal"));
        // The checks below describe the end state; reading them before the requests have settled
        // would catch the panel halfway through the launch or the query.
        ASSERT_TRUE(fx.Settle(90));
        fx.harness().StepSeconds(1.2);

        EXPECT_EQ(queries, c.query ? 1 : 0) << "the order is asked about once";
        // Without a query the recorded URL stays empty, so these checks make sense only for rows
        // that expect one.
        if (c.query) {
            EXPECT_TRUE(queryIsGet);
            EXPECT_NE(queryUrl.find("order_no=PC1"), std::string::npos) << queryUrl;
        }
        EXPECT_EQ(Count(capture, "ShowNotification = "), c.notices);
        // The same number is expected for all notices and for this wording, so together the two
        // counts show that no other text was notified. The "unknown step" row has no wording and
        // expects no notice at all.
        if (c.notice) {
            // Logged, and shown to the player in those words.
            EXPECT_EQ(Count(capture, std::string("ShowNotification = ") + c.notice), c.notices);
            EXPECT_EQ(Count(capture, std::string("toast: ") + c.notice), c.notices);
        }
        // Looks for the product id form of the line. The "order query refused" row also expects
        // the form with "commondity id", through its logged field, and that one does not add to
        // this count.
        EXPECT_EQ(Count(capture, kFailureList), c.failureLists);
        EXPECT_EQ(StoreScene::Coins(), c.coins);
        EXPECT_EQ(scene.Visible("DepositInfoUI"), c.panelOpen);
        // A trailing space in the expected text matters: "status= " matches only an empty status,
        // since a line with "status=0 " has a digit where the space should be.
        EXPECT_TRUE(capture.Contains(c.logged)) << c.logged;
        // Holds for every row, paid or not: a mask left up would keep covering the screen after
        // the payment has ended.
        EXPECT_FALSE(scene.Visible("PurchaseMask"));
        const auto pending = OrderBook::Pending();
        // Tests the pointer, not the text: "" is not null, so it takes this branch and asks for
        // exactly one order whose number is empty.
        if (c.pendingOrderNo) {
            EXPECT_EQ(pending.size(), 1u);
            // EXPECT_EQ lets the test run on after a wrong size, so the first element is read only
            // when there is one.
            if (!pending.empty()) {
                EXPECT_EQ(pending[0].order_no, c.pendingOrderNo);
            }
        } else {
            EXPECT_TRUE(pending.empty());
        }
    }
}

// A row for the road where the game's own server creates the charge. There is no order query here;
// the one answer decides between web view and notice.
struct ServerCase {
    const char* name;
    const char* answer;  // the charge-create answer
    bool page;           // the web view opens on it
    // The order pending afterwards: its server id ("" without one); null: none.
    const char* pendingOrderId;
};

// A URL in the answer is not enough: the "held for risk" row has one, but its step is
// risk_control, so the web view stays shut and the buyer gets the notice. The order is still kept
// under the server's id.
TEST(DepositFailureTest, OnTheGameServerRoadOnlyAnAnswerWithAPageOutOfRiskOpensTheWebView) {
    // Code 20001 is a refusal and empties the book. Code 0 without data says nothing about an
    // order, so the recorded one stays with an empty id.
    const ServerCase cases[] = {
        {"a page",
         R"({"code":0,"message":"success","data":{"step":"webview","charge_id":2,"order_id":"paypal_A1","url":"http://127.0.0.1:9/checkout/paypal_A1"}})",
         true, "paypal_A1"},
        {"code not 0",
         R"({"code":20001,"message":"unknown charge_id","error":"unknown charge_id"})", false,
         nullptr},
        {"code 0 without data", R"({"code":0,"message":"success"})", false, ""},
        {"held for risk",
         R"({"code":0,"message":"success","data":{"step":"risk_control","charge_id":2,"order_id":"paypal_A2","url":"http://127.0.0.1:9/checkout/paypal_A2","risk_charge_end_time":2000000000}})",
         false, "paypal_A2"},
    };
    for (const ServerCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto client = std::make_shared<platform::FakeHttpClient>();
        client->SetScript(
            [&](const platform::HttpRequestSpec& r) -> std::optional<platform::HttpResult> {
                if (r.url.find("charge/create/") != std::string::npos)
                    return platform::FakeHttpClient::Answer(200, c.answer);
                return platform::FakeHttpClient::Answer(404, "");
            });
        auto config = pipfold::test::TestConfig("http://127.0.0.1:9");
        // This switch sends the same channel button to charge/create/ instead of the payment
        // center.
        config.isPayCenter = false;
        // The scripted answers are plain JSON and the sent form fields are read as they stand, so
        // message encryption is off.
        config.isOpenMessageEncrypt = false;
        pipfold::test::NetFixture fx(client, config);
        StoreScene scene(fx.harness());
        std::vector<pipfold::WebViewParams> shown;
        pipfold::PanelRoutes::Get().showWebView = [&](const pipfold::NetWork::Commodity&,
                                                      const pipfold::WebViewParams& p) {
            shown.push_back(p);
        };
        ASSERT_TRUE(scene.Tap("MainMenu/Shop"));
        fx.harness().StepSeconds(0.5);
        ASSERT_TRUE(scene.Tap("Buy4000Coins"));
        engine::LogCapture capture;
        ASSERT_TRUE(scene.Tap("DepositInfoUI/No_Main/Info/Channels/paypal"));
        ASSERT_TRUE(fx.Settle(90));
        // The route refers to the row's own vector, so it is unhooked before that vector goes out
        // of scope.
        pipfold::PanelRoutes::Get().showWebView = nullptr;

        EXPECT_EQ(shown.size(), c.page ? 1u : 0u);
        EXPECT_EQ(Count(capture, kNotice), c.page ? 0 : 1);
        // Only the common beginning of the line is searched, which covers both the product id and
        // the commodity id form.
        EXPECT_EQ(Count(capture, "OnChargeFailed"), 0) << "the failure list is not run";
        EXPECT_TRUE(scene.Visible("DepositInfoUI"));
        // Recorded before the send under the game's name; dropped only when refused.
        const auto pending = OrderBook::Pending();
        // On this road order_no in the book holds the server's order id, for example "paypal_A1",
        // and the road field tells the two kinds of order apart.
        if (c.pendingOrderId) {
            ASSERT_EQ(pending.size(), 1u);
            EXPECT_EQ(pending[0].order_no, c.pendingOrderId);
            EXPECT_EQ(pending[0].road, OrderBook::kServer);
            ASSERT_FALSE(client->sent().empty());
            const auto& fields = client->sent()[0].request.formFields;
            // Ties the recorded order to the request: the id in the book must be the very one
            // sent.
            EXPECT_TRUE(std::ranges::any_of(fields, [&](const platform::HttpFormField& f) {
                return f.name == "app_order_id" && f.value == pending[0].app_order_id;
            })) << "the server is told the game's name for the order";
        } else {
            EXPECT_TRUE(pending.empty());
        }
        if (c.page && !shown.empty()) {
            EXPECT_EQ(shown[0].order_id, "paypal_A1");
            // The web view gets the server's id in order_id; the order number belongs to the
            // payment center road and stays empty here.
            EXPECT_EQ(shown[0].order_no, "");
        }
    }
}

TEST(DepositFailureTest,
     TheCardChannelHandsTheSameCommodityOnAndHidesThePanelOnlyWhenAFormIsThere) {
    for (bool form : {true, false}) {
        SCOPED_TRACE(form ? "with a card form" : "without one");
        auto client = std::make_shared<platform::FakeHttpClient>();
        pipfold::test::NetFixture fx(client, pipfold::test::TestConfig("http://127.0.0.1:9"));
        StoreScene scene(fx.harness());
        std::vector<pipfold::NetWork::Commodity> cards;
        // The scene's card form stands aside for a recording one, or for none.
        pipfold::PanelRoutes::Get().showCreditCard = nullptr;
        if (form) {
            pipfold::PanelRoutes::Get().showCreditCard = [&](const pipfold::NetWork::Commodity& c) {
                cards.push_back(c);
            };
        }
        ASSERT_TRUE(scene.Tap("MainMenu/Shop"));
        fx.harness().StepSeconds(0.5);
        ASSERT_TRUE(scene.Tap("Buy20000Coins"));
        ASSERT_TRUE(scene.Tap("DepositInfoUI/No_Main/Info/Channels/credit_card"));
        // Unhooked before the checks, as the recording route refers to a vector that lives only
        // for this pass.
        pipfold::PanelRoutes::Get().showCreditCard = nullptr;
        // With a form the panel gives way to it; without one it must stay, or the buyer would be
        // left with neither.
        EXPECT_EQ(scene.Visible("DepositInfoUI"), !form);
        EXPECT_TRUE(client->sent().empty()) << "nothing is charged here";
        // The rest needs a recorded commodity, which only the pass with a form has.
        if (!form) continue;
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_EQ(cards[0].productId, "com.brightloam.pipfold_20000.coins");
        EXPECT_EQ(cards[0].amount, 20.0);
        // The form closed returns the buyer here, on the same price.
        pipfold::PanelRoutes::Get().showDeposit(cards[0]);
        fx.harness().Step();
        EXPECT_TRUE(scene.Visible("DepositInfoUI"));
        EXPECT_EQ(scene.Text("DepositInfoUI/No_Main/Info/Amount/Value"), "$20");
    }
}

// The first launch gets an answer without an order, the second is paid while the panel already
// shows another pack. Launches are completed by hand, so the test decides what happens before each
// answer.
TEST(DepositFailureTest, AnAnswerCreditsThePackItWasLaunchedForAndASecondPressWaitsForTheFirst) {
    auto client = std::make_shared<platform::FakeHttpClient>();
    client->SetScript(
        [&](const platform::HttpRequestSpec& r) -> std::optional<platform::HttpResult> {
            if (r.url.find("orders/query") != std::string::npos)
                return platform::FakeHttpClient::Answer(200, PaidAnswer());
            return std::nullopt;  // launches stay in flight until completed here
        });
    pipfold::test::NetFixture fx(client, pipfold::test::TestConfig("http://127.0.0.1:9"));
    StoreScene scene(fx.harness());
    ASSERT_TRUE(scene.Tap("MainMenu/Shop"));
    fx.harness().StepSeconds(0.5);
    ASSERT_TRUE(scene.Tap("Buy4000Coins"));

    // Pressed twice while the launch is under way: one launch, one order.
    ASSERT_TRUE(scene.Tap("DepositInfoUI/No_Main/Info/Channels/paypal"));
    ASSERT_TRUE(scene.Tap("DepositInfoUI/No_Main/Info/Channels/paypal"));
    fx.harness().Step(5);
    // sent() keeps every request made, so one entry after two presses and five frames shows that
    // the second press sent nothing.
    ASSERT_EQ(client->sent().size(), 1u);
    ASSERT_EQ(OrderBook::Pending().size(), 1u);
    // Answering the first launch frees the channel for the next press; until then a press is
    // ignored.
    client->Complete(client->Pending().front(), platform::FakeHttpClient::Answer(200, "{}"));
    ASSERT_TRUE(fx.Settle(30));
    EXPECT_TRUE(OrderBook::Pending().size() == 1u && OrderBook::Pending()[0].order_no.empty())
        << "an unreadable launch answer may hide an order: it stays";

    // Launched for the 1,000-coin pack; the buyer turns to another pack before
    // the answer comes. The answer pays the pack it was launched for.
    ASSERT_TRUE(scene.Tap("DepositInfoUI/No_Main/Info/Channels/paypal"));
    fx.harness().Step(2);
    // Pending() lists requests still in flight, so it is one again although two launches have been
    // sent by now.
    ASSERT_EQ(client->Pending().size(), 1u);
    pipfold::PanelRoutes::Get().showDeposit(pipfold::CompleteProject::IAP::CommodityFor(
        pipfold::CompleteProject::IAP::kProductI50000CoinsInAndroid));
    fx.harness().Step();
    EXPECT_EQ(scene.Text("DepositInfoUI/No_Main/Info/Amount/Value"), "$500");
    // The book now holds two orders: the one without a number from the first launch, and this one,
    // which becomes PC1. The paid answer picks its id by that number.
    client->Complete(client->Pending().front(), platform::FakeHttpClient::Answer(200, kComplete));
    ASSERT_TRUE(fx.Settle(90));
    // The coins of the pack launched for, not those of the $500 pack on the panel when the answer
    // came.
    EXPECT_EQ(StoreScene::Coins(), 1000);
    EXPECT_TRUE(OrderBook::IsCredited("PC1"));
}

}  // namespace
