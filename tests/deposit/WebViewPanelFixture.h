#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PurchaseScene.h"
#include "base/platform/HttpClient.h"
#include "net/NetFixture.h"
#include "support/FakeHttpClient.h"
#include "support/RecordingHttpClient.h"
#include "support/ScopedWebViews.h"
#include "ui/deposit/routes/WebViewParams.h"
#include "ui/deposit/web/WebViewCanvas.h"

namespace pipfold::test {

// What the panel asked of the other payment panels.
struct RouteLog {
    std::vector<bool> depositClosed;  // isRealClose of each closeDeposit
    int cardClosed = 0;
};

// The payment hub's failure list, counted.
struct FailureList {
    void Failed(const NetWork::Commodity& c) { failed.push_back(c.productId); }
    std::vector<std::string> failed;
};

// The page panel in a scene with the payment hub, both transports, a score
// keeper and an IAP that credits; the page is a scripted web view and the
// other payment panels are recording routes. Sends go to `http`, whose script
// the test sets (none: every send stays in flight).
class WebViewPanelFixture {
  public:
    explicit WebViewPanelFixture(platform::ScriptedWebRules rules = {},
                                 std::shared_ptr<platform::HttpClient> http = nullptr,
                                 const GameConfig* config = nullptr);
    ~WebViewPanelFixture();

    [[nodiscard]] Harness& h() { return net->harness(); }
    [[nodiscard]] platform::ScriptedWebView* page() const { return pages.Last(); }
    [[nodiscard]] bool panelShown() const { return panel && panel->gameObject()->activeSelf(); }
    void Seconds(double seconds) { h().StepSeconds(seconds); }
    // Steps (a moment of real time each) until `done`.
    bool Until(const std::function<bool()>& done, double seconds = 20) {
        return net->StepUntil(done, seconds);
    }
    // A page of the payment center's PayPal road for `orderNo`.
    [[nodiscard]] static WebViewParams PayPalPage(const std::string& orderNo,
                                                  const std::string& base = "https://pay.test");
    [[nodiscard]] int coins() const { return purchase->coins(); }

    ScopedWebViews pages;
    std::shared_ptr<platform::FakeHttpClient> fake;  // null when another client was given
    std::unique_ptr<NetFixture> net;
    std::unique_ptr<PurchaseScene> purchase;
    WebViewCanvas* panel = nullptr;
    RouteLog routes;
    FailureList failures;
};

// The value of `key` in a send: its query or its form fields; nullopt when absent.
[[nodiscard]] std::optional<std::string> SentParam(const platform::HttpRequestSpec& request,
                                                   const std::string& key);

}  // namespace pipfold::test
