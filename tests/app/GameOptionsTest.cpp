/*
 * Checks how the game's command line is read: each row becomes an argv array for
 * GameOptions::Parse, whose flag and error text are then compared.
 */
#include "app/GameOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pipfold::app::GameOptions;

TEST(GameOptions, VerboseIsTheOneOptionOfTheGame) {
    struct Case {
        std::vector<std::string> args;
        bool verbose;
        const char* error;  // a fragment, or null when the line is understood
    };
    // The word --game is accepted as the first argument alone; after --verbose it is unknown,
    // though the flag already read stays set. Asking for --help also comes back through error,
    // with the usage line as its text.
    const Case cases[] = {
        {{}, false, nullptr},
        {{"--verbose"}, true, nullptr},
        {{"--game"}, false, nullptr},
        {{"--game", "--verbose"}, true, nullptr},
        {{"--verbos"}, false, "unknown option \"--verbos\""},
        {{"--verbose", "--game"}, true, "unknown option \"--game\""},
        {{"--help"}, false, "pipfold [--verbose]"},
    };
    for (const Case& c : cases) {
        // The program's name takes the first place, as in a real argv. All words are added before
        // pointers to them are taken, since growing the vector later could move the strings.
        std::vector<std::string> words = {"pipfold"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        GameOptions o = GameOptions::Parse(static_cast<int>(argv.size()), argv.data());
        std::string line = words.size() > 1 ? words[1] : "(none)";
        EXPECT_EQ(o.verbose, c.verbose) << line;
        if (c.error) {
            EXPECT_NE(o.error.find(c.error), std::string::npos) << line << ": " << o.error;
        } else {
            EXPECT_EQ(o.error, "") << line;
        }
    }
}

}  // namespace
