// The payment page panel against the sandbox's two servers: a page ended on its
// marker after the order was paid credits once, a page left before that closes
// the order as cancelled and credits nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "OrderStore.h"
#include "SandboxServer.h"
#include "WebViewPanelFixture.h"
#include "base/engine/Log.h"
#include "base/payment/FunctionDefine.h"
#include "base/platform/CurlHttpClient.h"
#include "base/platform/webview/ScriptedWebView.h"
#include "net/TestSandbox.h"
#include "support/TempDir.h"
#include "ui/store/iap/IAP.h"
#include "ui/store/iap/OrderBook.h"

namespace pipfold::test {
namespace {

// Order states as the sandbox's store holds them: an order starts as paying and each case ends in
// one of the other two.
constexpr int kStatePaying = 1, kStatePaid = 3, kStateCancelled = 9;

int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Gives each test its own running server over an order database in a fresh temporary directory.
class WebViewSandboxTest : public ::testing::Test {
  protected:
    WebViewSandboxTest() {
        auto o = TestSandboxOptions(dir.File("orders.sqlite"), "web-view-sandbox-test");
        server = std::make_unique<sandbox::SandboxServer>(o);
        server->Start();
    }
    ~WebViewSandboxTest() override { server->Stop(); }

    // Declared before the server so that the directory exists when the constructor names the
    // database file, and is removed only after the server is destroyed.
    TempDir dir;
    std::unique_ptr<sandbox::SandboxServer> server;
};

// Runs both roads, payment center and game server, to both endings. Each round puts an unpaid
// order in the store, shows its page, pays or closes, then compares the server's order state with
// the coins, the requests sent and the routes called.
TEST_F(WebViewSandboxTest, APaidPageCreditsOnceAndALeftPageCancelsTheOrder) {
    struct Case {
        const char* name;
        bool payCenter;
        bool paysBeforeTheMarker;  // else the buyer closes the page
        int endState;
        int coins;
    };
    const Case cases[] = {
        {"payment center, paid", true, true, kStatePaid, 1000},
        {"payment center, left", true, false, kStateCancelled, 0},
        {"game server, paid", false, true, kStatePaid, 1000},
        {"game server, left", false, false, kStateCancelled, 0},
    };
    // All four cases share one server and store, so the counter keeps order numbers apart:
    // PC-web-1, PC-web-2, then paypal_WEBVIEW00000003 and so on.
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string orderNo =
            (c.payCenter ? "PC-web-" : "paypal_WEBVIEW0000000") + std::to_string(++round);
        const std::string base = server->BaseUrl();
        const std::string paid = base + "/checkout/return/paid?order_no=" + orderNo;
        platform::ScriptedWebRules rules;
        // Ties the script pay() to the paid address, which holds the first marker set by
        // PayPalPage, so running it brings the page to its end.
        rules.answers.push_back({"pay()", "0", "true", paid});
        // Requests really go to the sandbox through curl; the wrapper keeps them so they can be
        // counted by path below.
        auto http =
            std::make_shared<RecordingHttpClient>(std::make_shared<platform::CurlHttpClient>());
        GameConfig config = TestConfig(base);
        config.isPayCenter = c.payCenter;
        WebViewPanelFixture f(rules, http, &config);

        sandbox::Order order;
        // The order goes straight into the store instead of being requested by the game. It
        // carries the user id of the fixture's hub, so the fixture has to exist first.
        order.orderNo = orderNo;
        order.service = c.payCenter ? "paycenter" : "gameserver";
        order.appOrderId = "app-" + orderNo;
        order.channel = "paypal";
        order.chargeId = 2;
        order.amount = "10";
        order.status = kStatePaying;
        order.userId = f.net->hub().userId;
        order.createdAt = Now();
        ASSERT_TRUE(server->orders().Insert(order));
        const auto pack = PackOf(CompleteProject::IAP::kProductI4000CoinsInAndroid);
        // Stands in for the purchase step that comes before the page. On the payment center road
        // the app's order id is also linked to the center's number, under which the credit is
        // looked up at the end.
        OrderBook::RecordPending(order.appOrderId, pack);
        if (c.payCenter) {
            ASSERT_TRUE(OrderBook::RecordOrderNo(order.appOrderId, orderNo));
        }

        WebViewParams page = WebViewPanelFixture::PayPalPage(orderNo, base);
        // On the game server road order_id carries the server's own order number and order_no
        // stays empty.
        if (!c.payCenter) {
            page.order_id = orderNo;
            page.order_no.clear();
        }
        f.panel->Show(pack, page);
        f.Seconds(0.2);
        ASSERT_NE(f.page(), nullptr);
        if (c.paysBeforeTheMarker) {
            // The store must say paid before the page reaches the marker, because reaching it
            // makes the panel ask the server about the order.
            ASSERT_TRUE(server->orders().SetStatus(orderNo, kStatePaid, Now()));  // Pay pressed
            f.page()->EvaluateJavaScript("pay()", nullptr);
        } else {
            f.panel->OnClose(true);
        }
        // Status 3 is reached by paid and cancelled orders alike, so this wait doesn't tell them
        // apart; the checks below do.
        ASSERT_TRUE(f.Until([&] { return f.panel->buyStatus == 3; }));
        ASSERT_TRUE(f.net->Settle(5));

        EXPECT_EQ(server->orders().Find(orderNo)->status, c.endState);
        EXPECT_EQ(f.coins(), c.coins);
        // Exactly one query or commit per page, whichever way it ended. A second one could mean a
        // second credit.
        EXPECT_EQ(http->To(c.payCenter ? "client/orders/query" : "charge/webview/commit").size(),
                  1u);
        // A cancelled order reports one failure, a paid one none.
        EXPECT_EQ(f.failures.failed.size(), c.coins ? 0u : 1u);
        EXPECT_EQ(f.routes.depositClosed.size(), c.payCenter && c.coins ? 1u : 0u)
            << "the deposit panel closes after a paid order of the payment center only";
        if (c.payCenter && c.coins) {
            EXPECT_TRUE(OrderBook::IsCredited(orderNo));
            EXPECT_TRUE(OrderBook::Pending().empty()) << "a credited order is settled";
        }
    }
}

// The payment center refusing the query: the failure list runs with the
// center's code and nothing is credited.
TEST_F(WebViewSandboxTest, ARefusedQueryRunsTheFailureList) {
    // PC-unknown is never inserted into the store, so the center has no order to answer for.
    auto http = std::make_shared<RecordingHttpClient>(std::make_shared<platform::CurlHttpClient>());
    GameConfig config = TestConfig(server->BaseUrl());
    WebViewPanelFixture f({}, http, &config);
    f.panel->Show(PackOf(CompleteProject::IAP::kProductI4000CoinsInAndroid),
                  WebViewPanelFixture::PayPalPage("PC-unknown", server->BaseUrl()));
    f.Seconds(0.2);
    // Capture starts before the close, since the error code is logged while the query that follows
    // it is handled.
    engine::LogCapture log;
    f.panel->OnClose(true);
    // A refused query ends in status 2, unlike a cancelled order, which ends in 3.
    ASSERT_TRUE(f.Until([&] { return f.panel->buyStatus == 2; }));
    EXPECT_TRUE(log.Contains("error_code=40401")) << "order not found";
    EXPECT_EQ(f.failures.failed.size(), 1u);
    EXPECT_EQ(f.coins(), 0);
    EXPECT_FALSE(f.panelShown());
}

}  // namespace
}  // namespace pipfold::test
