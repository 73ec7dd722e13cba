/*
 * Runs openers that cannot start or that exit with an error, and checks that each gives one
 * failure record and a log line. A started opener fails some time after Open has returned, so the
 * records are polled for.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "platform/UrlOpener.h"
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

}  // namespace
