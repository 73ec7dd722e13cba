/*
 * Checks how key=value language files become a lookup table and what a lookup returns when the
 * file, the key or the text is not there. Parse is tested alone on strings; the other tests go
 * through SetLanguage, which fills one shared table, and then GetString, which reads it. The
 * folder comes from the PIPFOLD_ASSETS_DIR environment variable, so it has to be set or unset
 * before SetLanguage is called.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/Log.h"
#include "screens/LanguageHelper.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace {

using pipfold::LanguageHelper;
using Pairs = std::map<std::string, std::string>;

TEST(LanguageHelperTest, ParsesLikeTheFilesAreWritten) {
    struct Case {
        const char* name;
        const char* text;
        Pairs expected;
    };
    const Case cases[] = {
        {"LF", "a=1\nb=2\n", {{"a", "1"}, {"b", "2"}}},
        {"CR LF is the same as LF", "a=1\r\nb=2\r\n", {{"a", "1"}, {"b", "2"}}},
        {"a second = cuts the text", "k=first=second=third", {{"k", "first"}}},
        {"spaces are kept", " k = v ", {{" k ", " v "}}},
        {"the later line wins", "k=old\nk=new", {{"k", "new"}}},
        {"lines without = add nothing, later ones still count", "junk\n\nk=v", {{"k", "v"}}},
        {"empty text is a text", "k=", {{"k", ""}}},
        {"truncated last line", "a=1\nb", {{"a", "1"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageHelper::Parse(c.text), c.expected) << c.name;
}

TEST(LanguageHelperTest, LooksUpWithFallbacksAndFallsBackToEnglish) {
    pipfold::test::TempDir assets;
    std::filesystem::create_directories(assets.File("Lang"));
    std::ofstream(assets.File("Lang/English.txt")) << "pause=Paused\nsettings=\n";
    // Points the lookup at the temporary folder, which has just an English file with two keys.
    setenv("PIPFOLD_ASSETS_DIR", assets.path().c_str(), 1);

    LanguageHelper::SetLanguage("Klingon");  // no such file: English instead
    EXPECT_EQ(LanguageHelper::GetString("pause", "pause"), "Paused");
    // A key that is present wins even with an empty text; the fallback is for absent keys, as with
    // "score" below.
    EXPECT_EQ(LanguageHelper::GetString("settings", "fallback"), "") << "empty stays empty";
    EXPECT_EQ(LanguageHelper::GetString("score", "分数"), "分数");

    // With English gone too there is nothing to fall back on. The earlier "Paused" must not
    // survive: getting the fallback "pause" proves that the old table was dropped.
    std::filesystem::remove(assets.File("Lang/English.txt"));
    engine::LogCapture capture;
    LanguageHelper::SetLanguage("English");
    EXPECT_EQ(LanguageHelper::GetString("pause", "pause"), "pause") << "table cleared";
    EXPECT_TRUE(capture.Contains("fallbacks"));
    unsetenv("PIPFOLD_ASSETS_DIR");
}

TEST(LanguageHelperTest, TheShippedEnglishFileHasEveryKeyTheGameAsksFor) {
    // Without the variable the lookup uses the game's own assets rather than a test folder.
    unsetenv("PIPFOLD_ASSETS_DIR");
    LanguageHelper::SetLanguage("English");
    const std::set<std::string> keys = {"store",      "double_Coins", "login with Facebook",
                                        "pause",      "settings",     "contact",
                                        "get_coins",  "score",        "merged",
                                        "tl1_1",      "tl1_2",        "tl2_1",
                                        "tl2_2",      "tl3_1",        "tl3_2",
                                        "tl4_1",      "tl4_2",        "tl5_1",
                                        "tl5_2",      "shovelText1",  "shovelText2",
                                        "share_title"};
    for (const auto& key : keys) {
        // Two fallbacks tell two faults apart: "<missing>" comes back only for an absent key,
        // while the empty fallback also catches a key whose text is empty.
        EXPECT_NE(LanguageHelper::GetString(key, "<missing>"), "<missing>") << key;
        EXPECT_NE(LanguageHelper::GetString(key, ""), "") << key << " has an empty text";
    }
}

}  // namespace
