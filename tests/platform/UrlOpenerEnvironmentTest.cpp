#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "base/platform/UrlOpener.h"
#include "support/TempDir.h"

namespace {

// The browser the opener starts must not inherit the game's secrets or settings.
TEST(UrlOpenerEnvironment, TheOpenerSeesNoPipfoldVariables) {
    pipfold::test::TempDir dir;
    const std::string script = dir.File("fake-open");
    const std::string dump = dir.File("env");
    {
        // Written aside and renamed, so the test never reads half a dump.
        std::ofstream s(script);
        s << "#!/bin/sh\nenv > '" << dump << ".part' && mv '" << dump << ".part' '" << dump
          << "'\n";
    }
    // The inner scope has closed the script by now; Linux refuses to execute a file that is still
    // open for writing.
    chmod(script.c_str(), 0755);
    setenv("PIPFOLD_AUTH_KEY", "secret-that-must-stay-home", 1);
    setenv("PIPFOLD_PAY_CENTER_APP_SECRET", "another-secret-value", 1);
    setenv("PIPFOLD_OPENER_TEST_MARK", "x", 1);
    setenv("OPENER_TEST_KEPT", "kept-value", 1);

    platform::XdgUrlOpener opener(script);
    ASSERT_TRUE(opener.Open("https://example.com/pay"));
    std::string text;
    // Up to 500 waits of 10 ms, so about five seconds before giving up.
    for (int i = 0; i < 500 && text.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!std::filesystem::exists(dump)) continue;
        std::ifstream in(dump);
        std::ostringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
    // Cleared before the assertions, since a failed ASSERT leaves the test at once and would pass
    // the variables on to later tests.
    for (const char* name : {"PIPFOLD_AUTH_KEY", "PIPFOLD_PAY_CENTER_APP_SECRET",
                             "PIPFOLD_OPENER_TEST_MARK", "OPENER_TEST_KEPT"}) {
        unsetenv(name);
    }
    ASSERT_FALSE(text.empty()) << "the opener did not run";
    // An unrelated variable must survive: the environment is filtered, not emptied.
    EXPECT_NE(text.find("OPENER_TEST_KEPT=kept-value"), std::string::npos) << text;
    EXPECT_EQ(text.find("PIPFOLD_"), std::string::npos) << text;
    EXPECT_EQ(text.find("secret-that-must-stay-home"), std::string::npos);
}

}  // namespace
