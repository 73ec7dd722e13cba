/*
 * Checks which addresses may be opened and that an accepted one reaches the opener program intact.
 * The first test is a plain table. The second stands a small shell script in for the opener, lets
 * it write its arguments to a file and reads that file back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "base/platform/UrlOpener.h"
#include "support/TempDir.h"

namespace {

TEST(UrlOpenerTest, OnlyWebAndMailAddressesWithoutControlsAreOpened) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"https://example.com/pay?x=1&y=2", true},
        {"http://127.0.0.1:8787/page", true},
        {"mailto:support@example.com?subject=Contact%20us", true},
        {"--help", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/\nsecond line", false},
        {"HTTPS://example.com/", true},
        {"http://", false},
        {"https:///etc/passwd", false},
        {"https://example.com/a\tb", false},
        {"mailto:a@example.com\r\nBcc: b@example.com", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::UrlOpener::IsOpenable(c.url), c.ok) << c.url;
}

TEST(UrlOpenerTest, TheAddressReachesTheOpenerAsOneArgumentUntouchedByAShell) {
    pipfold::test::TempDir dir;
    std::string script = dir.File("fake-open");
    std::string out = dir.File("args");
    {
        // The inner block closes the script before it is run; Linux refuses to execute a file
        // still open for writing.
        std::ofstream s(script);
        s << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << out << "'; done\n";
    }
    chmod(script.c_str(), 0755);
    platform::XdgUrlOpener opener(script);
    const std::string url = "https://example.com/a b;$(touch pwned)&c='d'";
    ASSERT_TRUE(opener.Open(url));
    std::string got;
    // The script runs in another process, so its output is polled for up to about two seconds.
    for (int i = 0; i < 200 && got.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::getline(in, got);
    }
    EXPECT_EQ(got, url);
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(opener.Open("ftp://example.com"));
}

}  // namespace
