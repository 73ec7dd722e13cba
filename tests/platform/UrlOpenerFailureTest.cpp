#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "base/engine/Log.h"
#include "base/platform/UrlOpener.h"
#include "support/TempDir.h"

namespace {

// Waits (a few seconds at most) for the opener's end to be reported.
std::vector<platform::UrlOpenFailure> FailuresWithin(int tries) {
    std::vector<platform::UrlOpenFailure> got;
    for (int i = 0; i < tries && got.empty(); ++i) {
        // Taking also removes the records, so a failure seen in one case does not turn up in the
        // next.
        got = platform::UrlOpener::TakeFailures();
        if (got.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return got;
}

// A link that cannot open is reported, so the game can tell the player.
TEST(UrlOpenerFailure, AMissingOrFailingOpenerIsReported) {
    pipfold::test::TempDir dir;
    const std::string gives_up = dir.File("gives-up");
    std::ofstream(gives_up) << "#!/bin/sh\nexit 4\n";
    chmod(gives_up.c_str(), 0755);
    struct Case {
        const char* what;
        std::string program;
        bool started;
        bool missing;
        const char* logged;
    };
    // The first program cannot be started at all; the other two start and then fail, and "false"
    // is the standard command that exits with 1.
    const Case cases[] = {
        {"not installed", dir.File("no-such-opener"), false, true, "cannot start"},
        {"no browser found", "false", true, false, "exit status 1"},
        {"an opener that gives up", gives_up, true, false, "exit status 4"},
    };
    (void)platform::UrlOpener::TakeFailures();
    for (const Case& c : cases) {
        engine::LogCapture log;
        platform::XdgUrlOpener opener(c.program);
        const std::string url = std::string("https://example.com/") + c.what;
        // False means nothing was started, yet that case must still leave a failure record like
        // the others.
        EXPECT_EQ(opener.Open(url), c.started) << c.what;
        auto failures = FailuresWithin(500);
        ASSERT_EQ(failures.size(), 1u) << c.what;
        EXPECT_EQ(failures[0].url, url) << c.what;
        EXPECT_EQ(failures[0].openerMissing, c.missing) << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
    }
}

// A browser that cannot be found is the game's notice to tell, once: the
// opener's own chatter (a line for every browser it tried) stays off the
// console and goes to the log.
TEST(UrlOpenerFailure, TheOpenersOwnOutputReachesTheLogNotTheConsole) {
    pipfold::test::TempDir dir;
    const std::string chatty = dir.File("chatty");
    std::ofstream(chatty) << "#!/bin/sh\nfor b in 1 2 3 4 5 6 7 8; do echo \"$b: not found\" >&2;"
                             " echo \"$b: also not found\"; done\nexit 3\n";
    chmod(chatty.c_str(), 0755);
    const std::string console = dir.File("stderr");
    std::fflush(stderr);
    const int saved = dup(2);
    std::FILE* to = std::fopen(console.c_str(), "w");
    dup2(fileno(to), 2);
    engine::LogCapture log;
    // As the game's console is set: the player's warnings and errors only.
    engine::Log::SetConsoleLines(engine::ConsoleLines::ForThePlayer);
    (void)platform::UrlOpener::TakeFailures();
    platform::XdgUrlOpener opener(chatty);
    EXPECT_TRUE(opener.Open("https://example.com/chatty"));
    auto failures = FailuresWithin(500);
    std::fflush(stderr);
    engine::Log::SetConsoleLines(engine::ConsoleLines::Every);
    dup2(saved, 2);
    close(saved);
    std::fclose(to);
    ASSERT_EQ(failures.size(), 1u);
    std::ifstream in(console);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(written.find("not found"), std::string::npos) << written;
    EXPECT_TRUE(log.Contains("8: not found"));
    EXPECT_TRUE(log.Contains("8: also not found"));
}

}  // namespace
