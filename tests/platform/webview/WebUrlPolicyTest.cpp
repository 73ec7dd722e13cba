#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/platform/Services.h"
#include "base/platform/webview/ScriptedWebHost.h"
#include "base/platform/webview/WebUrlPolicy.h"

namespace {

constexpr const char* kLocal = "http://127.0.0.1:8787";
constexpr const char* kRemote = "https://pay.example";

struct Case {
    const char* url;
    const char* server;  // the configured server's base address
    bool loadable;
};

const Case kCases[] = {
    {"https://pay.example/checkout/1", kLocal, true},
    {"https://pay.example/checkout/1", kRemote, true},
    {"https://127.0.0.1:9999/checkout/1", kLocal, true},
    {"http://127.0.0.1:8787/checkout/A", kLocal, true},
    {"http://localhost:8787/checkout/A", kLocal, true},
    {"HTTPS://PAY.EXAMPLE/", kLocal, true},
    // Plain http only to the configured server, and only when it is on this machine.
    {"http://127.0.0.1:8787/checkout/A", kRemote, false},
    {"http://127.0.0.1:8787/checkout/A", "", false},
    {"http://127.0.0.1:9999/checkout/A", kLocal, false},
    {"http://127.0.0.1/checkout/A", kLocal, false},
    {"http://pay.example/checkout/1", kLocal, false},
    {"http://pay.example:8787/checkout/1", "http://pay.example:8787", false},
    {"http://10.0.0.1:8787/checkout/1", kLocal, false},
    {"http://127.1:8787/checkout/A", kLocal, false},
    {"http://user:pw@127.0.0.1:8787/checkout/A", kLocal, false},
    {"http://pay.example\\@127.0.0.1:8787/checkout/A", kLocal, false},
    {"http://127.0.0.1:8787@pay.example/checkout/A", kLocal, false},
    {"file:///etc/passwd", kLocal, false},
    {"FILE:///etc/passwd", kLocal, false},
    {"javascript:alert(1)", kLocal, false},
    {"data:text/html,<b>x</b>", kLocal, false},
    {"about:blank", kLocal, false},
    {"intent://pay#Intent;end", kLocal, false},
    {"paypal://checkout", kLocal, false},
    {"ftp://files.example/a", kLocal, false},
    {"mailto:help@example.com", kLocal, false},
    {"//pay.example/relative", kLocal, false},
    {"", kLocal, false},
    {"http://", kLocal, false},
    {"http:///etc/passwd", kLocal, false},
    {"https:///etc/passwd", kLocal, false},
    {"https://pay.example/a\nb", kLocal, false},
    {"https://pay.example/\x7f", kLocal, false},
    {" https://pay.example/", kLocal, false},
    {"httpsx://pay.example/", kLocal, false},
};

TEST(WebUrlPolicy, PaymentPagesAreHttpsOrTheConfiguredServerOnThisMachine) {
    for (const Case& c : kCases) {
        EXPECT_EQ(platform::WebUrlPolicy::IsLoadable(c.url, c.server), c.loadable)
            << c.url << " with the server " << c.server;
    }
}

// The scripted page holds to the same rule, for loads and for navigations a
// page starts itself, against the server the game is configured with.
TEST(WebUrlPolicy, TheScriptedPageRefusesWhatThePolicyRefuses) {
    for (const Case& c : kCases) {
        const std::string server = c.server;
        platform::Services::SetNetworkSettings([server]() -> std::optional<platform::NetSettings> {
            platform::NetSettings settings;
            settings.payCenterUrl = server;
            return settings;
        });
        platform::ScriptedWebRules rules;
        rules.answers.push_back({"go", "0", "", c.url});
        platform::ScriptedWebHost host(rules);
        auto view = host.Create();
        ASSERT_TRUE(view->Load("https://start.example/"));
        host.Pump();
        EXPECT_EQ(view->Load(c.url), c.loadable) << c.url;
        host.Pump();
        EXPECT_EQ(view->CurrentUrl(), c.loadable ? c.url : "https://start.example/") << c.url;
        ASSERT_TRUE(view->Load("https://start.example/"));
        host.Pump();
        view->EvaluateJavaScript("go()", nullptr);
        host.Pump();
        host.Pump();
        EXPECT_EQ(view->CurrentUrl(), c.loadable ? c.url : "https://start.example/") << c.url;
    }
    platform::Services::SetNetworkSettings(nullptr);
}

}  // namespace
