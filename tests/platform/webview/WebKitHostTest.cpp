#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "platform/webview/WebKitHost.h"

namespace {

// Where the browser cannot start the caller gets no host and a reason to show,
// never a crash.
TEST(WebKitHost, ABrowserThatCannotStartSaysWhy) {
    // No display for this program: the module itself loads, GTK finds nothing to open on.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    struct Case {
        std::string module;
        std::string reason;
    };
    const Case cases[] = {
        {"/nonexistent/pipfold-webkit.so", "the browser cannot be loaded: "},
        {"libm.so.6", "has no entry point"},
        {PIPFOLD_WEBKIT_MODULE, "the browser has no display to open on"},
    };
    for (const Case& c : cases) {
        platform::WebKitHostOptions options;
        std::string error;
        auto host = platform::WebKitHost::Open(options, error, c.module);
        EXPECT_EQ(host, nullptr) << c.module;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.module << ": " << error;
    }
}

}  // namespace
