/*
 * Holds one table of addresses against the URL policy itself and against the scripted web view.
 * The accepted entries have an http or https scheme, in upper or lower case, followed by a host; a
 * control character or a leading space is enough to refuse an address.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/webview/ScriptedWebHost.h"
#include "platform/webview/WebUrlPolicy.h"

namespace {

struct Case {
    const char* url;
    bool loadable;
};

const Case kCases[] = {
    {"https://pay.example/checkout/1", true},
    {"http://127.0.0.1:8787/checkout/A", true},
    {"HTTPS://PAY.EXAMPLE/", true},
    {"file:///etc/passwd", false},
    {"FILE:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"data:text/html,<b>x</b>", false},
    {"about:blank", false},
    {"intent://pay#Intent;end", false},
    {"paypal://checkout", false},
    {"ftp://files.example/a", false},
    {"mailto:help@example.com", false},
    {"//pay.example/relative", false},
    {"", false},
    {"http://", false},
    {"http:///etc/passwd", false},
    {"https://pay.example/a\nb", false},
    {"https://pay.example/\x7f", false},
    {" https://pay.example/", false},
    {"httpsx://pay.example/", false},
};

TEST(WebUrlPolicy, OnlyHttpAndHttpsPagesWithAHostAreLoadable) {
    for (const Case& c : kCases) {
        EXPECT_EQ(platform::WebUrlPolicy::IsLoadable(c.url), c.loadable) << c.url;
    }
}

// The scripted page holds to the same rule, for loads and for navigations a
// page starts itself.
TEST(WebUrlPolicy, TheScriptedPageRefusesWhatThePolicyRefuses) {
    for (const Case& c : kCases) {
        platform::ScriptedWebRules rules;
        rules.answers.push_back({"go", "0", "", c.url});
        platform::ScriptedWebHost host(rules);
        auto view = host.Create();
        ASSERT_TRUE(view->Load("https://start.example/"));
        host.Pump();
        EXPECT_EQ(view->Load(c.url), c.loadable) << c.url;
        host.Pump();
        // A refused load leaves the earlier page in place.
        EXPECT_EQ(view->CurrentUrl(), c.loadable ? c.url : "https://start.example/") << c.url;
        // Back to the start page: after a loadable address the view already shows it, and the
        // second check would pass without any move.
        ASSERT_TRUE(view->Load("https://start.example/"));
        host.Pump();
        view->EvaluateJavaScript("go()", nullptr);
        // The first pump delivers the script's result, the second the navigation that follows it.
        host.Pump();
        host.Pump();
        EXPECT_EQ(view->CurrentUrl(), c.loadable ? c.url : "https://start.example/") << c.url;
    }
}

}  // namespace
