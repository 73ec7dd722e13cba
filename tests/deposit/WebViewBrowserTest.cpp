// The payment page panel in the desktop browser, under a private X server, on
// the sandbox's checkout page of a card order of the payment center: the
// helper script runs in the page, a press on Pay ends the page on its marker,
// one confirmation reaches the sandbox and the coins are credited once. The
// browser covers the panel's page area only, so its toolbar stays in reach.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "OrderStore.h"
#include "SandboxServer.h"
#include "WebViewPanelFixture.h"
#include "XPointerClick.h"
#include "XvfbDisplay.h"
#include "base/engine/ui/RectTransform.h"
#include "base/engine/ui/Text.h"
#include "base/net/paycenter/LaunchCreditCardRequest.h"
#include "base/net/paycenter/LaunchCreditCardResponse.h"
#include "base/platform/CurlHttpClient.h"
#include "base/platform/Services.h"
#include "base/platform/webview/WebKitHost.h"
#include "base/platform/webview/WebViewObject.h"
#include "base/platform/webview/WebViews.h"
#include "net/TestSandbox.h"
#include "support/TempDir.h"
#include "ui/store/iap/IAP.h"
#include "ui/store/iap/OrderBook.h"

namespace pipfold::test {
namespace {

using NetWorkPayC::LaunchCreditCardRequest;
using NetWorkPayC::LaunchCreditCardResponse;

// The sandbox's card that answers with a page, its markers and a helper script.
constexpr const char* kWebviewCard = "4000000000003220";

class WebViewBrowserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const XvfbDisplay& display = XvfbDisplay::ForThisProgram();
        if (!display.running()) GTEST_SKIP() << "no X server could start: " << display.problem();
        auto o = TestSandboxOptions(dir.File("orders.sqlite"), "web-view-browser-test");
        server = std::make_unique<sandbox::SandboxServer>(o);
        server->Start();

        http = std::make_shared<RecordingHttpClient>(std::make_shared<platform::CurlHttpClient>());
        config = TestConfig(server->BaseUrl());
        f = std::make_unique<WebViewPanelFixture>(platform::ScriptedWebRules{}, http, &config);

        platform::WebKitHostOptions options;
        options.dataDir = dir.File("browser");
        options.windowArea = [this] { return gameWindow; };
        options.paymentServer = [this] { return server->BaseUrl(); };
        std::string error;
        auto host = platform::WebKitHost::Open(options, error, PIPFOLD_WEBKIT_MODULE);
        ASSERT_TRUE(host) << error;
        platform::WebViews::SetHost(host);
    }
    void TearDown() override {
        f.reset();
        platform::WebViews::SetHost(nullptr);
        if (server) server->Stop();
    }

    // Launches a card order the way the card form does: recorded pending
    // first, its number kept from the answer; the page's parameters.
    std::optional<WebViewParams> LaunchCard(const std::string& appOrderId) {
        const auto pack = PackOf(CompleteProject::IAP::kProductI4000CoinsInAndroid);
        OrderBook::RecordPending(appOrderId, pack);
        std::optional<std::string> answer;
        auto request = std::make_shared<LaunchCreditCardRequest>(
            [&answer](const std::string& text) { answer = text; });
        request->AddParam("app_order_id", appOrderId);
        request->AddParam("amount", "10");
        request->AddParam("currency", "USD");
        request->AddParam("country", "US");
        request->AddParam("callback_url", "http://127.0.0.1/cb");
        request->AddParam("card_number", kWebviewCard);
        request->AddParam("cvc", "123");
        request->AddParam("month", "12");
        request->AddParam("year", "2031");
        request->AddParam("first_name", "Test");
        request->AddParam("last_name", "Buyer");
        request->AddParam("email", "buyer@pipfold.example");
        request->Post();
        if (!f->Until([&] { return answer.has_value(); })) return std::nullopt;
        auto response = NetWorkPayC::PayCenterResponse::ToObject<LaunchCreditCardResponse>(*answer);
        EXPECT_FALSE(response->IsFailed()) << response->ErrorString();
        EXPECT_EQ(response->data.step, "webview");
        EXPECT_TRUE(OrderBook::RecordOrderNo(appOrderId, response->data.order_no));
        WebViewParams p;
        p.deposite_type = "credit_card";
        p.order_id = appOrderId;
        p.order_no = response->data.order_no;
        p.url = response->data.url;
        p.currency = "USD";
        p.sub_string = response->data.monitor.sub_string;
        p.javascripts = response->data.HelperToJavaScript();
        return p;
    }

    // Runs a script in the live page; its value, or nullopt without an answer.
    std::optional<std::string> Eval(const std::string& script) {
        std::optional<std::string> value;
        if (!f->panel->webView) return value;
        f->panel->webView->EvaluateJavaScript(script, [&value](const platform::WebScriptResult& r) {
            value = r.resultCode == "0" ? r.data : "error " + r.data;
        });
        f->Until([&] { return value.has_value(); }, 10);
        return value;
    }

    // The game's window on the screen, as the browser is told it each frame.
    platform::ScreenArea gameWindow{0, 0, 540, 960, 0, true};
    TempDir dir;
    std::unique_ptr<sandbox::SandboxServer> server;
    std::shared_ptr<RecordingHttpClient> http;
    GameConfig config;
    std::unique_ptr<WebViewPanelFixture> f;
};

TEST_F(WebViewBrowserTest, APressOnPayEndsThePageAndCreditsOnce) {
    std::optional<WebViewParams> page = LaunchCard("app-browser-1");
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->javascripts && !page->javascripts->empty());

    f->panel->Show(PackOf(CompleteProject::IAP::kProductI4000CoinsInAndroid), *page);
    ASSERT_TRUE(f->panel->webView);
    ASSERT_TRUE(f->Until([&] { return f->panel->currURL() == page->url; }, 15));
    // The helper's all() marks the Pay button a second after it was added.
    ASSERT_TRUE(f->Until(
        [&] { return Eval("document.getElementById('pay').dataset.helper || ''") == "ready"; },
        15));
    EXPECT_TRUE(http->To("client/orders/query").empty()) << "nothing ended yet";

    ASSERT_EQ(Eval("document.getElementById('pay').click(); 'pressed'"), "pressed");
    // The end watch looks once a second of game time: the marker is seen
    // within two seconds of it (frames of a sixtieth, each giving the browser time).
    int frames = 0;
    while (http->To("client/orders/query").empty() && frames < 120) {
        f->h().Step();
        http->Wait(15);
        ++frames;
    }
    ASSERT_EQ(http->To("client/orders/query").size(), 1u)
        << "no confirmation within two seconds; the page is at " << f->panel->currURL();
    EXPECT_EQ(SentParam(http->To("client/orders/query")[0], "pay_status"), "1");

    ASSERT_TRUE(f->Until([&] { return f->panel->buyStatus == 3; }));
    ASSERT_TRUE(f->net->Settle(30));
    EXPECT_EQ(http->To("client/orders/query").size(), 1u) << "exactly one confirmation";
    EXPECT_EQ(server->orders().Find(page->order_no)->status, 3);
    EXPECT_EQ(f->coins(), 1000);
    EXPECT_TRUE(OrderBook::IsCredited(page->order_no));
    EXPECT_EQ(f->routes.cardClosed, 1) << "the card form closes, the deposit panel stays";
    EXPECT_TRUE(f->routes.depositClosed.empty());
    EXPECT_FALSE(f->panel->webView) << "the browser is closed";
    EXPECT_EQ(platform::Services::OpenWebPage(), nullptr);
    EXPECT_FALSE(f->panelShown());

    // The same order confirmed again (a second page of it) credits nothing more.
    f->panel->Show(PackOf(CompleteProject::IAP::kProductI4000CoinsInAndroid), *page);
    f->panel->OnClose(true);
    ASSERT_TRUE(f->Until([&] { return f->panel->buyStatus == 3; }));
    EXPECT_EQ(http->To("client/orders/query").size(), 2u);
    EXPECT_EQ(f->coins(), 1000);
}

TEST_F(WebViewBrowserTest, TheBrowserCoversThePageAreaAndTheToolbarClosesThePage) {
    std::optional<WebViewParams> page = LaunchCard("app-browser-2");
    ASSERT_TRUE(page);
    f->panel->Show(PackOf(CompleteProject::IAP::kProductI4000CoinsInAndroid), *page);
    ASSERT_TRUE(f->panel->webView);
    ASSERT_TRUE(f->Until([&] { return f->panel->currURL() == page->url; }, 15));

    // Loaded, so what the test adds to the page stays there.
    ASSERT_TRUE(f->Until(
        [&] { return f->panel->desc && f->panel->desc->text == WebViewCanvas::Host(page->url); },
        15));

    // The page area is the picture under the toolbar: 1080 × 1750 of 1080 × 1920,
    // shown at half size in a 540 × 960 window, then in a wider window with bars;
    // the page is laid out a phone's 412 CSS pixels across, scaled up to it.
    const std::string geometry = "[screenX, screenY, innerWidth, innerHeight].join(',')";
    struct Case {
        platform::ScreenArea window;
        const char* pageAt;
    };
    for (const Case& c : {Case{{0, 0, 540, 960, 0, true}, "0,85,412,667"},
                          Case{{100, 50, 700, 960, 0, true}, "180,135,412,667"}}) {
        gameWindow = c.window;
        EXPECT_TRUE(f->Until([&] { return Eval(geometry) == c.pageAt; }, 5))
            << "page at " << Eval(geometry).value_or("?") << ", expected " << c.pageAt;
    }

    // A mouse press over the toolbar reaches the game, not the browser; one
    // over the page area reaches the page.
    ASSERT_EQ(Eval("window.hits = []; document.addEventListener('mousedown', "
                   "e => hits.push(e.clientX + ',' + e.clientY), true); 'listening'"),
              "listening");
    auto* close = f->h().FindComponent<engine::RectTransform>("MobilePlatform/Toolbar/Close");
    ASSERT_NE(close, nullptr);
    const engine::Vector2 at = close->CanvasRect().center();
    // The last window: at (100, 50), half size, a bar of 80 pixels on the left.
    auto onScreen = [](engine::Vector2 p) {
        return std::pair<int, int>{100 + 80 + static_cast<int>(p.x / 2),
                                   50 + static_cast<int>((1920 - p.y) / 2)};
    };
    const auto [pageX, pageY] = onScreen({540, 875});
    const auto [closeX, closeY] = onScreen(at);
    // A click may be lost while the pointer first enters a window: press the page
    // until it hears one, over the toolbar a few times, then the page until it
    // hears another.
    auto clickPageUntil = [&](int count) {
        const std::string heard = "hits.length >= " + std::to_string(count);
        return f->Until([&] { return XPointerClick(pageX, pageY) && Eval(heard) == "true"; }, 5);
    };
    ASSERT_TRUE(clickPageUntil(1)) << "a press on the page did not reach it";
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(XPointerClick(closeX, closeY));
        f->Until([] { return false; }, 0.1);
    }
    ASSERT_TRUE(clickPageUntil(2)) << "a press on the page did not reach it";
    EXPECT_EQ(Eval("hits.every(h => h === hits[0])"), "true")
        << "the browser lies over the toolbar: " << Eval("hits.join(' ')").value_or("?");
    f->h().Step();

    // The toolbar's Close ends the page unpaid: one confirmation, nothing credited.
    f->h().TapScreen(at.x, at.y);
    ASSERT_TRUE(f->Until([&] { return f->panel->buyStatus == 3; }));
    ASSERT_EQ(http->To("client/orders/query").size(), 1u);
    EXPECT_EQ(SentParam(http->To("client/orders/query")[0], "pay_status"), "0");
    EXPECT_EQ(server->orders().Find(page->order_no)->status, 9);
    EXPECT_EQ(f->coins(), 0);
    EXPECT_FALSE(OrderBook::IsCredited(page->order_no));
    EXPECT_EQ(f->routes.cardClosed, 0) << "the card form stays for another try";
    EXPECT_FALSE(f->panel->webView) << "the browser is closed";
    EXPECT_FALSE(f->panelShown());
}

}  // namespace
}  // namespace pipfold::test
