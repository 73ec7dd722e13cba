/*
 * Sets up the payment page panel with a scripted web view, a network fixture and a purchase scene,
 * and reads back what it sent. The constructor makes the transport first, then the scene, then
 * hooks the process-wide routes and failure list to this object, and builds the panel last. The
 * destructor unhooks those before it drops the scene and the network. SentParam then lets a test
 * look up one value in a recorded request.
 */
#include "WebViewPanelFixture.h"

#include <cstdlib>

#include "base/payment/FunctionDefine.h"
#include "scenes/WebViewLayout.h"
#include "ui/deposit/routes/PanelRoutes.h"

namespace pipfold::test {

namespace {

// Turns "a%20b+c" into "a b c". A '%' without two characters after it is copied as it stands.
std::string PercentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

}  // namespace

WebViewPanelFixture::WebViewPanelFixture(platform::ScriptedWebRules rules,
                                         std::shared_ptr<platform::HttpClient> http,
                                         const GameConfig* config)
    : pages(std::move(rules)) {
    // `fake` stays null when the caller brings a client, so only tests without one may script it.
    if (!http) {
        fake = std::make_shared<platform::FakeHttpClient>();
        fake->SetScript(
            [](const platform::HttpRequestSpec&) { return std::optional<platform::HttpResult>(); });
        http = fake;
    }
    net = std::make_unique<NetFixture>(http, config ? *config : TestConfig("http://127.0.0.1:9"));
    purchase = std::make_unique<PurchaseScene>();
    purchase->AddIap();
    PanelRoutes::Get().closeDeposit = [this](bool real) { routes.depositClosed.push_back(real); };
    PanelRoutes::Get().closeCreditCard = [this] { ++routes.cardClosed; };
    FunctionDefine::Instance()->chargeFailCallBackParams1.Add(&failures, &FailureList::Failed);
    panel = WebViewLayout::Build(false);
    h().Step();
}

WebViewPanelFixture::~WebViewPanelFixture() {
    // The hub holds a pointer to a member of this fixture, so it must be removed before that
    // member dies.
    if (FunctionDefine* hub = FunctionDefine::Instance())
        hub->chargeFailCallBackParams1.RemoveTarget(&failures);
    // Both routes capture `this` and would outlive it in the singleton.
    PanelRoutes::Get().closeDeposit = nullptr;
    PanelRoutes::Get().closeCreditCard = nullptr;
    purchase.reset();
    net.reset();
}

// For "PC-1" the address ends in /checkout/PC-1, which holds neither marker, so opening the page
// doesn't end the charge.
WebViewParams WebViewPanelFixture::PayPalPage(const std::string& orderNo, const std::string& base) {
    WebViewParams p;
    p.deposite_type = "paypal";
    p.charge_id = 7;
    p.order_id = "app-" + orderNo;
    p.order_no = orderNo;
    p.channel = "paypal";
    p.url = base + "/checkout/" + orderNo;
    p.currency = "USD";
    p.sub_string = std::vector<std::string>{"/checkout/return/paid", "/checkout/return/cancelled"};
    return p;
}

std::optional<std::string> SentParam(const platform::HttpRequestSpec& request,
                                     const std::string& key) {
    // Form fields win over the query, and their names are compared without decoding.
    for (const auto& f : request.formFields)
        if (f.name == key) return f.value;
    const auto q = request.url.find('?');
    if (q == std::string::npos) return std::nullopt;
    const std::string query = request.url.substr(q + 1);
    std::size_t at = 0;
    while (at <= query.size()) {
        std::size_t end = query.find('&', at);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(at, end - at);
        const auto eq = pair.find('=');
        // Decoding comes after the split, so an encoded '&' or '=' inside a value can't cut the
        // pair. A key without '=' counts as absent.
        if (eq != std::string::npos && PercentDecoded(pair.substr(0, eq)) == key)
            return PercentDecoded(pair.substr(eq + 1));
        at = end + 1;
    }
    return std::nullopt;
}

}  // namespace pipfold::test
