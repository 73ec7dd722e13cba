/*
 * Checks how the game's command line is read, from a table of argument lists and the options each
 * must give. Every case is turned into an argc/argv pair as main would receive it and passed to
 * GameOptions::Parse. Errors are reported in the returned options, so the other fields are
 * compared even when a line is refused.
 */
#include "app/options/GameOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pipfold::app::GameOptions;

TEST(GameOptions, TheGameTakesVerboseConfigHelpAndVersion) {
    struct Case {
        std::vector<std::string> args;
        bool verbose;
        const char* error;  // a fragment, or null when the line is understood
        bool help = false;
        bool version = false;
        std::string config = "";
    };
    // --game is accepted as the first word only: before --verbose it passes, after it it is an
    // unknown option. Words read before the bad one still count, so verbose stays true in that
    // case. An empty file name is refused like a missing one.
    const Case cases[] = {
        {{}, false, nullptr},
        {{"--verbose"}, true, nullptr},
        {{"--game"}, false, nullptr},
        {{"--game", "--verbose"}, true, nullptr},
        {{"--verbos"}, false, "unknown option \"--verbos\""},
        {{"--verbose", "--game"}, true, "unknown option \"--game\""},
        {{"--help"}, false, nullptr, true},
        {{"-h"}, false, nullptr, true},
        {{"--version"}, false, nullptr, false, true},
        {{"--config", "/tmp/x.json", "--verbose"}, true, nullptr, false, false, "/tmp/x.json"},
        {{"--config"}, false, "--config needs a file"},
        {{"--config", ""}, false, "--config needs a file"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = {"pipfold"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        // These pointers lead into the strings of `words`, which must not grow or change until
        // Parse has returned.
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        GameOptions o = GameOptions::Parse(static_cast<int>(argv.size()), argv.data());
        std::string line = words.size() > 1 ? words[1] : "(none)";
        EXPECT_EQ(o.verbose, c.verbose) << line;
        EXPECT_EQ(o.help, c.help) << line;
        EXPECT_EQ(o.version, c.version) << line;
        EXPECT_EQ(o.configPath, c.config) << line;
        if (c.error) {
            EXPECT_NE(o.error.find(c.error), std::string::npos) << line << ": " << o.error;
        } else {
            EXPECT_EQ(o.error, "") << line;
        }
    }
}

}  // namespace
