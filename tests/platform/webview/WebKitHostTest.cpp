#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "base/platform/webview/WebKitHost.h"

namespace {

// Where the browser cannot start the caller gets no host and a short reason to
// show the player (no file names), never a crash; the details go to the log.
TEST(WebKitHost, ABrowserThatCannotStartSaysWhy) {
    // No display for this program: the module itself loads, GTK finds nothing to open on.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    struct Case {
        std::string module;
        std::string reason;
        platform::WebViewUnavailable code;
        std::string logged;  // "" when nothing is logged
    };
    using enum platform::WebViewUnavailable;
    const Case cases[] = {
        {"/nonexistent/pipfold-webkit.so", "the browser is not installed (package pipfold-webview)",
         NotInstalled, "/nonexistent/pipfold-webkit.so"},
        {"/etc/hostname", "the browser cannot be loaded", CannotLoad, "/etc/hostname"},
        {"libm.so.6", "the browser cannot be loaded", CannotLoad, "libm.so.6 has no entry point"},
        {PIPFOLD_WEBKIT_MODULE, "the browser has no display to open on", NoDisplay, ""},
    };
    for (const Case& c : cases) {
        platform::WebKitHostOptions options;
        std::string logged;
        options.log = [&logged](int, const std::string& text) { logged += text + "\n"; };
        std::string error;
        auto code = platform::WebViewUnavailable::DidNotStart;
        auto host = platform::WebKitHost::Open(options, error, c.module, &code);
        EXPECT_EQ(host, nullptr) << c.module;
        EXPECT_EQ(error, c.reason) << c.module;
        EXPECT_EQ(code, c.code) << c.module;
        if (c.logged.empty()) {
            EXPECT_EQ(logged, "") << c.module;
        } else {
            EXPECT_NE(logged.find(c.logged), std::string::npos) << c.module << ": " << logged;
        }
    }
}

}  // namespace
