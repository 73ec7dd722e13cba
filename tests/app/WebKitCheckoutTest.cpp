// The desktop browser on a real page: the sandbox's checkout, under a private
// X server. A press on Pay made by script must pass the page's own guards
// (form token, Host and Origin checks) and end on the paid marker.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "OrderStore.h"
#include "SandboxServer.h"
#include "XvfbDisplay.h"
#include "app/KnownSecretsSandbox.h"
#include "app/net/NetCommand.h"
#include "base/engine/Paths.h"
#include "base/platform/webview/WebKitHost.h"
#include "base/platform/webview/WebView.h"
#include "support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

// Each test gets its own data folder, sandbox server and browser host, while `view` stays empty
// until the test creates one. The host is given lambdas that read `area` and `server` through
// `this`, so a test changes what the browser sees by changing a field.
class WebKitCheckout : public ::testing::Test {
  protected:
    // The skip and the ASSERT both leave this method early. googletest then passes over the test
    // body but still calls TearDown, which has to cope with fields that were never filled.
    void SetUp() override {
        const pipfold::test::XvfbDisplay& display = pipfold::test::XvfbDisplay::ForThisProgram();
        if (!display.running()) GTEST_SKIP() << "no X server could start: " << display.problem();
        // The override is set by a static call and not held by the fixture, so TearDown has to
        // take it back or it would carry over into the next test.
        engine::Paths::SetDataDirOverride(dir.path());
        sandbox = std::make_unique<pipfold::test::KnownSecretsSandbox>(dir);
        server = sandbox->server.get();
        config = sandbox->config;

        platform::WebKitHostOptions hostOptions;
        hostOptions.dataDir = dir.path();
        // A function and not a value: the second test moves the window just by assigning to
        // `area`.
        hostOptions.windowArea = [this] { return area; };
        hostOptions.paymentServer = [this] { return server->BaseUrl(); };
        std::string error;
        host = platform::WebKitHost::Open(hostOptions, error, PIPFOLD_WEBKIT_MODULE);
        ASSERT_TRUE(host) << error;
    }
    // The view goes before the host that made it, and both go before the server stops, since the
    // host's options call into `server`. That pointer is still null when SetUp skipped for want of
    // an X server.
    void TearDown() override {
        view.reset();
        host.reset();
        if (server) server->Stop();
        engine::Paths::ClearDataDirOverride();
    }

    // Pumps the browser as the game's frames do until `done` holds or the time is up.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        // Pumping comes before the check, so a callback delivered by this pass is seen at once.
        // The short sleep keeps the wait from taking a whole processor.
        while (Clock::now() < end) {
            host->Pump();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // One last look after the deadline, because `done` may itself have pumped for a long time.
        // With a `done` that stays false the method is simply a pumped wait of length `limit`.
        return done();
    }

    // Turns the callback style of the view into a plain return value: it starts the script, then
    // pumps until the callback has filled `result`. Tests also call it inside a PumpUntil
    // condition, so pump loops may nest. After ten seconds without an answer the test is marked
    // failed and a "no result" record comes back.
    platform::WebScriptResult Run(bool add, const std::string& script) {
        std::optional<platform::WebScriptResult> result;
        auto done = [&result](const platform::WebScriptResult& r) { result = r; };
        if (add) {
            view->AddJavaScript(script, done);
        } else {
            view->EvaluateJavaScript(script, done);
        }
        EXPECT_TRUE(PumpUntil([&] { return result.has_value(); }, std::chrono::seconds(10)))
            << "no result for " << script;
        return result.value_or(platform::WebScriptResult{"no result", "", ""});
    }

    // A fresh PayPal order: its checkout address and order number.
    std::pair<std::string, std::string> LaunchPaypal() {
        std::string out, err;
        EXPECT_EQ(pipfold::app::NetCommand::Run(
                      {"LaunchPaypalRequest", "--", "app_order_id=webkit-1", "amount=4.99",
                       "currency=USD", "callback_url=http://127.0.0.1/cb", "--config", config},
                      out, err),
                  0)
            << err;
        // Both matches hold iterators into `out`, so `out` must stay unchanged until the groups
        // are copied into strings below.
        std::smatch url, orderNo;
        // The raw strings need their own `re` delimiter, because the pattern contains `)"`, which
        // would end a plain raw string.
        EXPECT_TRUE(std::regex_search(out, url, std::regex(R"re("url":\s*"([^"]+)")re"))) << out;
        EXPECT_TRUE(std::regex_search(out, orderNo, std::regex(R"re("order_no":\s*"([^"]+)")re")))
            << out;
        // A failed search leaves a match of size 0 and a good one has size 2, so a missing field
        // becomes an empty string instead of a read past the groups.
        return {url.size() > 1 ? url[1].str() : "", orderNo.size() > 1 ? orderNo[1].str() : ""};
    }

    pipfold::test::TempDir dir;
    std::unique_ptr<pipfold::test::KnownSecretsSandbox> sandbox;
    pipfold::sandbox::SandboxServer* server = nullptr;
    std::string config;
    std::shared_ptr<platform::WebViewHost> host;
    std::unique_ptr<platform::WebView> view;
    // The first four values are position and size: the second test reads them back from the page.
    platform::ScreenArea area{0, 0, 540, 960, 0, true};
};

TEST_F(WebKitCheckout, ScriptedPayPressEndsOnThePaidMarkerAndPaysOnce) {
    auto [url, orderNo] = LaunchPaypal();
    ASSERT_NE(url.find("/checkout/"), std::string::npos) << url;

    std::vector<std::string> events;
    view = host->Create();
    platform::WebViewEvents handlers;
    // The handlers are in place before Load, so the first "started" is not missed.
    handlers.pageStarted = [&](const std::string& u) { events.push_back("started " + u); };
    handlers.pageFinished = [&](int status, const std::string& u) {
        events.push_back("finished " + std::to_string(status) + " " + u);
    };
    view->SetEvents(handlers);
    view->SetLoadingSpinner(true);
    view->SetBackgroundColor({1, 1, 1, 1});
    view->Show();
    ASSERT_TRUE(view->Load(url));
    // An ASSERT, since the next two lines index the first two events.
    ASSERT_TRUE(PumpUntil([&] { return events.size() >= 2; }, std::chrono::seconds(15)));
    EXPECT_EQ(events[0], "started " + url);
    EXPECT_EQ(events[1], "finished 200 " + url);

    // A page may not take the view to a local file.
    EXPECT_FALSE(view->Load("file:///etc/passwd"));
    // The trailing `1` is the script's value. Result code "0" tells only that the script ran, not
    // that the page went anywhere.
    EXPECT_EQ(Run(false, "location.href = 'file:///etc/passwd'; 1").resultCode, "0");
    // The condition never holds, so this pumps for the full 300 ms. A navigation would have had
    // that time to begin, which gives the unchanged address below its meaning.
    PumpUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(view->CurrentUrl(), url);

    // The helper script's all() runs a second after it is asked for.
    const std::string mark =
        "function all(){document.getElementById('pay').setAttribute('data-mark','ready');}";
    // getAttribute gives null while the attribute is absent, and `|| ''` turns that into the empty
    // text expected before the timer fires.
    const std::string read = "document.getElementById('pay').getAttribute('data-mark') || ''";
    EXPECT_EQ(Run(true, mark).resultCode, "0");
    EXPECT_EQ(Run(false, "setTimeout(all,1000);").resultCode, "0");
    // Read straight after the timer was set: the mark must still be missing, or all() ran without
    // its delay of a second.
    EXPECT_EQ(Run(false, read).data, "");
    EXPECT_TRUE(
        PumpUntil([&] { return Run(false, read).data == "ready"; }, std::chrono::seconds(5)));
    // A script that throws must be told apart from one that returns nothing: its code is not "0"
    // and its data carries some text.
    const platform::WebScriptResult missing = Run(false, "notDefinedAnywhere();");
    EXPECT_NE(missing.resultCode, "0");
    EXPECT_FALSE(missing.data.empty());

    // 'pressed' shows only that the click call returned. Whether the page's guards let the payment
    // through is seen from the address waited for next.
    EXPECT_EQ(Run(false, "document.getElementById('pay').click(); 'pressed'").data, "pressed");
    EXPECT_TRUE(PumpUntil(
        [&] { return view->CurrentUrl().find("/checkout/return/paid") != std::string::npos; },
        std::chrono::seconds(2)))
        << "still on " << view->CurrentUrl();

    auto order = server->orders().Find(orderNo);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->status, 3);
    // Exactly one charge: an address with the paid marker would also be reached if the order had
    // been charged twice.
    EXPECT_EQ(server->orders().PaidChargeIds("paycenter").size(), 1u);
}

TEST_F(WebKitCheckout, TheBrowserFollowsTheGameWindowAndAsksBeforeClosing) {
    auto [url, orderNo] = LaunchPaypal();
    int finished = 0;
    int closeAsked = 0;
    bool allowClose = false;
    view = host->Create();
    platform::WebViewEvents handlers;
    handlers.pageFinished = [&](int, const std::string&) { ++finished; };
    // The return value is the game's answer: with false the view has to stay visible, with true it
    // has to go.
    handlers.closeRequested = [&] {
        ++closeAsked;
        return allowClose;
    };
    view->SetEvents(handlers);
    view->Show();
    ASSERT_TRUE(view->Load(url));
    ASSERT_TRUE(PumpUntil([&] { return finished > 0; }, std::chrono::seconds(15)));

    // The width of 540 shown as 412 CSS pixels is a scale of about 1.311, and 960 divided by that
    // is 732.4, which the page reports as 732.
    const std::string geometry =
        "[window.screenX, window.screenY, window.innerWidth, window.innerHeight].join(',')";
    // Laid out a phone's 412 CSS pixels across, scaled up to the 540 × 960 area.
    EXPECT_TRUE(PumpUntil([&] { return Run(false, geometry).data == "0,0,412,732"; },
                          std::chrono::seconds(5)))
        << Run(false, geometry).data;
    // The game's window moved and shrank: the page goes with it (narrower than a
    // phone, at its own size).
    area = {30, 40, 400, 700, 0, true};
    // No call announces the new area. The host learns of it through `windowArea` while Run pumps,
    // so the answer is polled until it matches.
    EXPECT_TRUE(PumpUntil([&] { return Run(false, geometry).data == "30,40,400,700"; },
                          std::chrono::seconds(5)))
        << Run(false, geometry).data;

    // The page's own close is a request the game may refuse.
    Run(false, "window.close(); 1");
    // The count is waited for first, so the visibility check that follows looks at the state after
    // the refusal and not before the request.
    EXPECT_TRUE(PumpUntil([&] { return closeAsked == 1; }, std::chrono::seconds(5)));
    EXPECT_TRUE(view->visible());
    allowClose = true;
    Run(false, "window.close(); 1");
    EXPECT_TRUE(PumpUntil([&] { return closeAsked == 2; }, std::chrono::seconds(5)));
    EXPECT_FALSE(view->visible());
}

}  // namespace
