/*
 * Checks the game's texts from file to screen: how a language file is parsed, how a key is looked
 * up and what stands in for a missing one, which language is picked, and how numbers, money, days
 * and places are written. One test compares the shipped files with each other and with the quoted
 * words of the sources, so a key cannot be added or dropped on one side alone. The current
 * language and PIPFOLD_ASSETS_DIR belong to the whole process, so tests that need the shipped
 * files unset the variable, and those that switch language end on English.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "base/engine/PlayerPrefs.h"

#include "base/engine/Log.h"
#include "base/engine/ui/UiLook.h"
#include "core/text/LanguageHelper.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace {

using pipfold::LanguageHelper;
using Pairs = std::map<std::string, std::string>;

// The first '=' of a line ends the key and a second one ends the text, so "k=first=second=third"
// gives k the text "first" and loses the rest. That silent cut is why the test of the shipped
// files refuses a line with two.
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

// Runs on a small English file in a temporary directory to tell three cases apart: a key with a
// text, a key whose text is empty, and a key that is absent. Only the absent one yields the
// caller's fallback.
TEST(LanguageHelperTest, LooksUpWithFallbacksAndFallsBackToEnglish) {
    pipfold::test::TempDir assets;
    // An ofstream creates no directories, so Lang has to exist before the file is opened.
    std::filesystem::create_directories(assets.File("Lang"));
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before SetLanguage reads it.
    std::ofstream(assets.File("Lang/English.txt")) << "pause=Paused\nsettings=\n";
    // The final 1 replaces a value the environment may already have.
    setenv("PIPFOLD_ASSETS_DIR", assets.path().c_str(), 1);

    LanguageHelper::SetLanguage("Klingon");  // no such file: English instead
    EXPECT_EQ(LanguageHelper::GetString("pause", "pause"), "Paused");
    EXPECT_EQ(LanguageHelper::GetString("settings", "fallback"), "") << "empty stays empty";
    EXPECT_EQ(LanguageHelper::GetString("score", "分数"), "分数");

    // With English gone as well, nothing is left to load. The key "pause" gave "Paused" a moment
    // ago, so getting the fallback now shows that the old table was dropped.
    std::filesystem::remove(assets.File("Lang/English.txt"));
    // Must exist before SetLanguage, whose log line it is there to catch.
    engine::LogCapture capture;
    LanguageHelper::SetLanguage("English");
    EXPECT_EQ(LanguageHelper::GetString("pause", "pause"), "pause") << "table cleared";
    EXPECT_TRUE(capture.Contains("fallbacks"));
    // Later tests read the shipped files, and the temporary directory is about to be deleted.
    unsetenv("PIPFOLD_ASSETS_DIR");
}

TEST(LanguageHelperTest, TheShippedEnglishFileHasEveryKeyTheGameAsksFor) {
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
        // Two fallbacks tell two faults apart: a missing key comes back as "<missing>" and fails
        // both checks, while a key with an empty text fails only the second.
        EXPECT_NE(LanguageHelper::GetString(key, "<missing>"), "<missing>") << key;
        EXPECT_NE(LanguageHelper::GetString(key, ""), "") << key << " has an empty text";
    }
}

namespace fs = std::filesystem;

// Reads the bytes as they are, with no newline conversion. A file that cannot be opened gives an
// empty string, so callers have to check for that.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The quoted words of the game's sources (every key a screen asks for is one
// of them), and the keys looked up by name: GetString("key", …), Format("key", …).
struct SourceWords {
    // The wide set: whatever stands between a pair of quotes, key or not.
    std::set<std::string> quoted;
    // The narrow set: words written directly as the first argument of a lookup.
    std::set<std::string> looked;
};

// Walks the .cpp and .h files under src and takes the quotes of each in pairs, from the top. The
// word between them goes into quoted, and also into looked when a lookup call stands right before
// the opening quote.
SourceWords ScanSources() {
    SourceWords words;
    for (const auto& entry : fs::recursive_directory_iterator(PIPFOLD_SOURCE_DIR "/src")) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = ReadFile(entry.path());
        for (auto open = text.find('"'); open != std::string::npos;) {
            const auto close = text.find('"', open + 1);
            // A quote without a partner ends the scan of this file only.
            if (close == std::string::npos) break;
            const std::string word = text.substr(open + 1, close - open - 1);
            words.quoted.insert(word);
            // Qualified, or unqualified inside the helper itself (not another class's Format).
            const bool helper = entry.path().filename() == "LanguageHelper.cpp";
            // Outside the helper the last two entries repeat the first two, which adds nothing to
            // a set. Inside it the leading space keeps a longer name that merely ends in GetString
            // or Format from matching.
            for (const std::string call : {"LanguageHelper::GetString(", "LanguageHelper::Format(",
                                           helper ? " GetString(" : "LanguageHelper::GetString(",
                                           helper ? " Format(" : "LanguageHelper::Format("}) {
                // Compares the characters just before the quote with the call:
                // "LanguageHelper::GetString(" has 26, so for a quote at 100 it looks at 74 to 99.
                // The size test comes first because the unsigned subtraction would wrap around
                // near the start of a file.
                if (open >= call.size() && text.compare(open - call.size(), call.size(), call) == 0)
                    words.looked.insert(word);
            }
            // Goes on after the closing quote, which would otherwise be taken for the next opening
            // one.
            open = text.find('"', close + 1);
        }
    }
    return words;
}

// Holds files, offered languages and sources together in both directions. A new key needs a line
// in every file and a use in the sources; a new language needs both its file and its entry in
// Languages().
TEST(LanguageHelperTest, EveryShippedLanguageHasEveryKeyAndNoKeyGoesUnused) {
    const fs::path dir = PIPFOLD_SOURCE_DIR "/assets/Lang";
    const Pairs english = LanguageHelper::Parse(ReadFile(dir / "English.txt"));
    // An empty English table would give the loops over it nothing to check.
    ASSERT_FALSE(english.empty());

    std::set<std::string> files;
    // The stem drops the extension, "German.txt" to "German", which is the form Languages() uses.
    for (const auto& entry : fs::directory_iterator(dir)) files.insert(entry.path().stem());
    std::set<std::string> shipped;
    for (const auto& l : LanguageHelper::Languages()) shipped.insert(l.file);
    EXPECT_EQ(files, shipped) << "a file in Lang that is not offered, or an offered one missing";

    for (const auto& name : shipped) {
        const std::string text = ReadFile(dir / (name + ".txt"));
        const Pairs pairs = LanguageHelper::Parse(text);
        // Parse keeps only the last of two equal keys and cuts a text at its second '=', so
        // neither mistake shows in pairs. The raw lines are walked for them instead.
        std::set<std::string> seen;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            const auto eq = line.find('=');
            // Fatal because eq is used as a length below. Blank lines fail here too; the newline
            // at the end of the file does not make one.
            ASSERT_NE(eq, std::string::npos) << name << ": a line that is no key=text: " << line;
            EXPECT_TRUE(seen.insert(line.substr(0, eq)).second)
                << name << ": key given twice: " << line.substr(0, eq);
            EXPECT_EQ(line.find('=', eq + 1), std::string::npos)
                << name << ": a text cut at its second '=': " << line;
        }
        for (const auto& [key, value] : english) {
            auto it = pairs.find(key);
            if (it == pairs.end()) {
                ADD_FAILURE() << name << " lacks the key " << key;
                // There is no text to look at, and it must not be dereferenced at end().
                continue;
            }
            EXPECT_FALSE(it->second.empty()) << name << ": " << key << " is empty";
            // Compares presence on both sides, so a translation fails when it drops the {0} and
            // also when it adds one English does not have.
            EXPECT_EQ(it->second.find("{0}") != std::string::npos,
                      value.find("{0}") != std::string::npos)
                << name << ": " << key << " must keep the {0} of the English text";
        }
        // The other direction of the loop above; together they make the key sets equal.
        for (const auto& [key, value] : pairs) {
            EXPECT_TRUE(english.count(key)) << name << " has a key English lacks: " << key;
        }
    }

    const auto words = ScanSources();
    // Uses the wide set, because a key may reach its lookup through a table or a variable. The
    // check below needs the narrow one, since many quoted words are no keys at all.
    for (const auto& [key, value] : english) {
        EXPECT_TRUE(words.quoted.count(key)) << "no screen asks for the key " << key;
    }
    for (const auto& key : words.looked) {
        EXPECT_TRUE(english.count(key)) << "the sources ask for " << key << ", no file has it";
    }
}

// The language part decides: "fr_CA.UTF-8@euro" is French whatever follows "fr", and "pt_PT" gets
// the Brazilian texts. It has to match whole, so "dee_XX" is not German, and what matches nothing,
// the empty string included, becomes English.
TEST(LanguageHelperTest, TheSystemLocalePicksAShippedLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "German"},
        {"de", "German"},
        {"es_MX.UTF-8", "Spanish"},
        {"pt_BR.UTF-8", "PortugueseBrazil"},
        {"pt_PT", "PortugueseBrazil"},
        {"fr_CA.UTF-8@euro", "French"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"ja_JP.eucJP", "Japanese"},
        {"ko_KR.UTF-8", "Korean"},
        {"en_GB.UTF-8", "English"},
        {"ru_RU.UTF-8", "English"},
        {"C.UTF-8", "English"},
        {"POSIX", "English"},
        {"", "English"},
        {"dee_XX", "English"},
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(LanguageHelper::ForLocale(locale), language) << locale;
    }
}

// Follows a choice from none, through a valid one and a refused one, to a damaged stored value. A
// locale is passed to Preferred each time, so the result shows which of the two won.
TEST(LanguageHelperTest, TheChoiceIsKeptAndOutranksTheLocale) {
    pipfold::test::Harness h;
    EXPECT_EQ(LanguageHelper::Preferred("ja_JP.UTF-8"), "Japanese") << "no choice yet";
    LanguageHelper::Choose("Korean");
    EXPECT_EQ(LanguageHelper::Current(), "Korean");
    EXPECT_EQ(engine::PlayerPrefs::GetString(LanguageHelper::kLanguageKey), "Korean");
    EXPECT_EQ(LanguageHelper::Preferred("ja_JP.UTF-8"), "Korean");
    // An unchanged revision after the refused choice shows that no table was loaded, and the
    // stored name must still be the earlier one.
    const unsigned before = LanguageHelper::Revision();
    LanguageHelper::Choose("Klingon");
    EXPECT_EQ(LanguageHelper::Revision(), before) << "an unknown language loads nothing";
    EXPECT_EQ(engine::PlayerPrefs::GetString(LanguageHelper::kLanguageKey), "Korean");
    // A stored name the game no longer ships (or a damaged one) follows the system again.
    engine::PlayerPrefs::SetString(LanguageHelper::kLanguageKey, "Korean\n");
    // French, not Korean: the stored name is matched exactly, and the trailing newline is not
    // trimmed away.
    EXPECT_EQ(LanguageHelper::Preferred("fr_FR.UTF-8"), "French");
}

TEST(LanguageHelperTest, NumbersAndMoneyAreWrittenAsEachLanguageWritesThem) {
    unsetenv("PIPFOLD_ASSETS_DIR");
    struct Case {
        const char* language;
        long long number;
        const char* grouped;
        const char* plain;
        const char* money;
    };
    const Case cases[] = {
        {"English", 1234567, "1,234,567", "1234.5", "$1,234.5"},
        {"German", 1234567, "1.234.567", "4.99", "4,99\u00a0$"},
        {"French", -12345, "-12\u202f345", "0.99", "0,99\u00a0$US"},
        {"Spanish", 999, "999", "19.99", "19,99\u00a0US$"},
        {"PortugueseBrazil", 1000, "1.000", "2000", "US$\u00a02.000"},
        {"Japanese", 100000, "100,000", "9.9", "$9.9"},
        {"Korean", 0, "0", "0", "US$0"},
        {"ChineseSimplified", -1234, "-1,234", "-20000.5", "US$-20,000.5"},
    };
    for (const auto& c : cases) {
        LanguageHelper::SetLanguage(c.language);
        EXPECT_EQ(LanguageHelper::Number(c.number), c.grouped) << c.language;
        EXPECT_EQ(LanguageHelper::Money(c.plain), c.money) << c.language;
    }
    LanguageHelper::SetLanguage("English");
}

TEST(LanguageHelperTest, DaysAndPercentagesAreWrittenAsEachLanguageWritesThem) {
    unsetenv("PIPFOLD_ASSETS_DIR");
    struct Case {
        const char* language;
        const char* date;
        const char* shown;
        const char* percent;
    };
    // Leading zeros go: "2027-01-03" is written with month 1 and day 3 in Korean. The German rows
    // each break one rule, with a month 13, a day 0, a two-digit year and a letter among the
    // digits, and must come back unchanged.
    const Case cases[] = {
        {"English", "2027-12-31", "31 Dec 2027", "125%"},
        {"PortugueseBrazil", "2027-03-09", "9 de mar. de 2027", "125%"},
        {"Spanish", "2027-09-01", "1 sept 2027", "125\u00a0%"},
        {"Korean", "2027-01-03", "2027년 1월 3일", "125%"},
        {"ChineseSimplified", "2027-10-20", "2027年10月20日", "125%"},
        // What is no calendar day is shown as it is.
        {"German", "2027-13-01", "2027-13-01", "125\u00a0%"},
        {"German", "2027-01-00", "2027-01-00", "125\u00a0%"},
        {"German", "27-01-03", "27-01-03", "125\u00a0%"},
        {"German", "2027-0a-03", "2027-0a-03", "125\u00a0%"},
    };
    for (const auto& c : cases) {
        LanguageHelper::SetLanguage(c.language);
        EXPECT_EQ(LanguageHelper::Date(c.date), c.shown) << c.language << " " << c.date;
        EXPECT_EQ(LanguageHelper::Percent(125), c.percent) << c.language;
    }
    LanguageHelper::SetLanguage("English");
}

// A ranking's places, in each language's way of writing an ordinal or place;
// the numbers that English and French write apart from the rest.
TEST(LanguageHelperTest, PlacesAreWrittenAsEachLanguageWritesThem) {
    unsetenv("PIPFOLD_ASSETS_DIR");
    struct Case {
        const char* language;
        long long place;
        const char* shown;
    };
    // English looks at the last two digits before the last one: 11, 12, 13 and 111 take "th",
    // while 21 takes "st" and 102 "nd". 1001 also shows that the number is grouped before its
    // ending is added. In French only the 1 differs; 21 is "21e".
    const Case cases[] = {
        {"English", 1, "1st"},
        {"English", 2, "2nd"},
        {"English", 3, "3rd"},
        {"English", 4, "4th"},
        {"English", 11, "11th"},
        {"English", 12, "12th"},
        {"English", 13, "13th"},
        {"English", 21, "21st"},
        {"English", 102, "102nd"},
        {"English", 111, "111th"},
        {"English", 1001, "1,001st"},
        {"French", 1, "1er"},
        {"French", 2, "2e"},
        {"French", 21, "21e"},
        {"German", 1, "1."},
        {"German", 10, "10."},
        {"Spanish", 3, "3.º"},
        {"PortugueseBrazil", 2, "2º"},
        {"ChineseSimplified", 1, "第1名"},
        {"Japanese", 5, "5位"},
        {"Korean", 10, "10위"},
    };
    for (const auto& c : cases) {
        LanguageHelper::SetLanguage(c.language);
        EXPECT_EQ(LanguageHelper::Place(c.place), c.shown) << c.language << " " << c.place;
    }
    LanguageHelper::SetLanguage("English");
}

// The fonts draw the characters several languages share in the shapes of the
// language the texts are in; a language without a file is English.
TEST(LanguageHelperTest, TheLanguageOfTheTextsReachesTheFonts) {
    unsetenv("PIPFOLD_ASSETS_DIR");
    const std::pair<const char*, const char*> cases[] = {
        {"Japanese", "ja"}, {"Korean", "ko"},  {"ChineseSimplified", "zh"},
        {"German", "de"},   {"Klingon", "en"}, {"English", "en"},
    };
    // SetLanguage alone must pass the code on. Klingon follows German on purpose of the check:
    // "en" there means the fallback replaced "de" and did not leave it standing. English comes
    // last, so the language needs no separate reset.
    for (const auto& [language, code] : cases) {
        LanguageHelper::SetLanguage(language);
        EXPECT_EQ(engine::UiLook::TextLanguage(), code) << language;
    }
}

}  // namespace
