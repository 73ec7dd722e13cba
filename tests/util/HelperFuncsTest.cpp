/*
 * Checks the helper functions against outside references where there are any: Python for Base64
 * and zlib, a regular expression for e-mail addresses, and fixed tables of values elsewhere.
 * Functions that report through the log are watched with a LogCapture, which has to exist before
 * the call it observes. Functions that depend on time get a fixed clock and a chosen time zone,
 * both undone after each test. Random ids are judged by their form and spread, never by exact
 * values.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <regex>
#include <set>
#include <string>

#include "base/engine/Log.h"
#include "base/util/DebugLog.h"
#include "base/util/HelperFuncs.h"
#include "util/PeerProcess.h"

namespace {

using pipfold::HelperFuncs;
using pipfold::test::RunPeer;

// The scripts read raw bytes where the input is text and write no trailing newline, so their
// output can be compared with ours byte for byte.
const char* kPyB64 =
    "python3 -c 'import sys,base64; "
    "sys.stdout.write(base64.b64encode(sys.stdin.buffer.read()).decode())'";
const char* kPyZip =
    "python3 -c 'import sys,zlib,base64; "
    "sys.stdout.write(base64.b64encode(zlib.compress(sys.stdin.buffer.read())).decode())'";
const char* kPyUnzip =
    "python3 -c 'import sys,zlib,base64; "
    "sys.stdout.buffer.write(zlib.decompress(base64.b64decode(sys.stdin.read())))'";

// The first three lengths cover the Base64 endings: one byte needs two padding signs, two bytes
// need one, three need none. The others bring in multi-byte UTF-8, a long repetitive run for the
// compressor, and typical request and answer texts.
const std::vector<std::string> kTexts = {"a",
                                         "ab",
                                         "abc",
                                         "hello, world",
                                         "charge_id=3&name=paypal&timestamp=1700000000",
                                         "Grüße aus Köln — 你好 🎲",
                                         std::string(3000, 'x') + "tail",
                                         "{\"code\":0,\"data\":[]}"};

TEST(HelperFuncsEncoding, Base64MatchesPythonAndRoundTrips) {
    for (const auto& t : kTexts) {
        std::string ours = HelperFuncs::StringToBase64String(t);
        EXPECT_EQ(ours, RunPeer(kPyB64, t)) << t;
        EXPECT_EQ(HelperFuncs::Base64StringToString(ours), t);
    }
    EXPECT_EQ(HelperFuncs::StringToBase64String(""), "");
    // The example of the payment-center signature.
    EXPECT_EQ(HelperFuncs::StringToBase64String("order_no"), "b3JkZXJfbm8=");
    // Two bytes, 0x41 and 0x31, are 16 bits: they fill the groups 16, 19 and 4 (Q, T, E), the last
    // padded with two zero bits, and one padding sign completes the four.
    EXPECT_EQ(HelperFuncs::StringToBase64String("A1"), "QTE=");
}

TEST(HelperFuncsEncoding, InvalidBase64DecodesToNothing) {
    // In turn: a length that is not a multiple of four, a character outside the alphabet, three
    // padding signs, padding before the end, and a trailing newline. Nothing is repaired or partly
    // decoded.
    for (const char* bad : {"abc", "ab!=", "a===", "QT=E", "QTE=\n"}) {
        EXPECT_EQ(HelperFuncs::Base64StringToString(bad), "") << bad;
    }
    // The four characters stand for 0, 15, 60 and 16, which regroup into the bytes 0, 255 and 16.
    // The middle one shows that bytes are widened as unsigned: 255, not -1.
    EXPECT_EQ(HelperFuncs::Base64StringToInt32s("AP8Q"), (std::vector<std::int32_t>{0, 255, 16}));
}

TEST(HelperFuncsZip, CompressedTextIsWhatPythonZlibWrites) {
    for (const auto& t : kTexts) {
        std::string ours = HelperFuncs::ZipCompress(t);
        // Equal output is stricter than a round trip: it also pins the compression settings. The
        // next two checks cross over, with Python unpacking our text and our code unpacking
        // Python's.
        EXPECT_EQ(ours, RunPeer(kPyZip, t)) << t;
        EXPECT_EQ(RunPeer(kPyUnzip, ours), t);
        EXPECT_EQ(HelperFuncs::ZipDecompress(RunPeer(kPyZip, t)), t);
    }
}

TEST(HelperFuncsZip, EmptyAndBrokenInputGiveEmptyTextAndAnErrorLine) {
    engine::LogCapture log;
    EXPECT_EQ(HelperFuncs::ZipCompress(""), "");
    EXPECT_EQ(HelperFuncs::ZipDecompress(""), "");
    // Empty input is not an error in either direction, so nothing is logged.
    EXPECT_TRUE(log.lines().empty());

    std::string good = HelperFuncs::ZipCompress("some text that compresses");
    EXPECT_TRUE(log.Contains("ZipCompress compressedData.Length = "));
    // Not Base64, Base64 of something that is not zlib, and a truncated stream.
    std::string truncated = pipfold::HelperFuncs::StringToBase64String(
        HelperFuncs::Base64StringToString(good).substr(0, 8));
    for (const std::string& bad : {std::string("%%%"), std::string("aGVsbG8="), truncated}) {
        // Cleared for each input, so that the single line expected below belongs to this call.
        log.Clear();
        EXPECT_EQ(HelperFuncs::ZipDecompress(bad), "") << bad;
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
        EXPECT_EQ(log.lines()[0].text.rfind("ZipDecompress fail ", 0), 0u) << log.lines()[0].text;
    }
}

// A small answer that inflates to far more than any real one is refused, not unpacked.
TEST(HelperFuncsZip, InflatedTextIsBoundedSoABombIsRefused) {
    struct Case {
        std::size_t size;
        bool unpacked;
    };
    // The limit is 8 MiB, inclusive: 8,388,608 bytes unpack and one more is refused.
    for (Case c : {Case{1u << 20, true}, Case{8u << 20, true}, Case{(8u << 20) + 1, false},
                   Case{16u << 20, false}}) {
        const std::string text(c.size, 'a');
        const std::string packed = HelperFuncs::ZipCompress(text);
        // Makes sure the input really is small beside its output: for 1 MiB of text the packed
        // form must stay below 10,485 characters.
        ASSERT_LT(packed.size(), c.size / 100) << "not a bomb";
        // Created after the packing, because ZipCompress writes a log line of its own.
        engine::LogCapture log;
        const std::string out = HelperFuncs::ZipDecompress(packed);
        if (c.unpacked) {
            EXPECT_EQ(out.size(), c.size);
        } else {
            // A refused text gives nothing at all, not the part unpacked up to the limit.
            EXPECT_EQ(out, "") << c.size;
            EXPECT_TRUE(log.Contains("ZipDecompress fail inflate: output larger than")) << c.size;
        }
    }
}

TEST(HelperFuncsCash, AutoDoubleCash) {
    struct Case {
        double in;
        const char* out;
    };
    // Fractions of a cent round up: 12.341 becomes 12.35 and 9.999 becomes 10. Trailing zeros are
    // dropped, so 1234567.891 goes to 1234567.90 and prints as 1234567.9. Amounts already in whole
    // cents, such as 19.99, must not gain a cent from their inexact binary form, and a trace as
    // small as 0.00001 gives 0 rather than 0.01.
    for (Case c : {Case{12, "12"}, Case{12.5, "12.5"}, Case{12.05, "12.05"}, Case{12.341, "12.35"},
                   Case{0, "0"}, Case{1.001, "1.01"}, Case{9.999, "10"}, Case{5.0, "5"},
                   Case{9.99, "9.99"}, Case{0.1, "0.1"}, Case{1234567.891, "1234567.9"},
                   Case{19.99, "19.99"}, Case{0.00001, "0"}}) {
        EXPECT_EQ(HelperFuncs::AutoDoubleCash(c.in), c.out) << c.in;
    }
}

TEST(HelperFuncsValidators, CharacterClasses) {
    using F = bool (*)(char32_t);
    // A validator with samples on both sides of its rule. The name only labels failures, since a
    // function pointer would not tell which one it was.
    struct Case {
        const char* name;
        F f;
        std::u32string accepted;
        std::u32string refused;
    };
    // Includes both ends of the alphabet in either case, where a range check that is off by one
    // would show. The refused sets add accented letters and a non-ASCII digit, so a Unicode-wide
    // test for letters or digits would fail.
    const std::u32string letters = U"azAZmQ";
    const std::u32string digits = U"0589";
    std::vector<Case> cases = {
        {"IsNumberChar", HelperFuncs::IsNumberChar, digits, U"a .-+/é٣"},
        {"IsAccountChar", HelperFuncs::IsAccountChar, letters + digits, U" _.@é"},
        {"IsLetterNumberChar", HelperFuncs::IsLetterNumberChar, letters + digits, U" _.é"},
        {"IsEnNameChar", HelperFuncs::IsEnNameChar, letters, U"0 -éß"},
        {"IsCountryCodeChar", HelperFuncs::IsCountryCodeChar, letters, U"1 +"},
        {"IsPhoneNumberChar", HelperFuncs::IsPhoneNumberChar, digits + U"+", U"- a()"},
        {"IsCardNumberChar", HelperFuncs::IsCardNumberChar, digits + U" ", U"-a/"},
        {"IsCardDateChar", HelperFuncs::IsCardDateChar, digits + U"/", U" -a"},
        {"IsCreditDateChar", HelperFuncs::IsCreditDateChar, digits + U"/", U" -a"},
        {"IsLetterNameChar", HelperFuncs::IsLetterNameChar, letters + digits + U" _.", U"-@'é"},
        {"IsEmailChar", HelperFuncs::IsEmailChar, letters + digits + U".@_-", U" +!é"},
        {"IsStateChar", HelperFuncs::IsStateChar, letters + U" ", U"0-."},
        {"IsCityChar", HelperFuncs::IsCityChar, letters + U" ", U"0-."},
    };
    for (const auto& c : cases) {
        // The character is printed as a number, which also identifies those a terminal might not
        // show.
        for (char32_t ch : c.accepted) EXPECT_TRUE(c.f(ch)) << c.name << " " << int(ch);
        for (char32_t ch : c.refused) EXPECT_FALSE(c.f(ch)) << c.name << " " << int(ch);
    }
    // Both ends of the range 0x4E00 to 0x9FFF are inside it; the code points just before and just
    // after are refused.
    EXPECT_TRUE(HelperFuncs::IsChineseLetter(0x4E00));
    EXPECT_TRUE(HelperFuncs::IsChineseLetter(0x9FFF));
    EXPECT_TRUE(HelperFuncs::IsChineseLetter(U'你'));
    EXPECT_FALSE(HelperFuncs::IsChineseLetter(0x4DFF));
    EXPECT_FALSE(HelperFuncs::IsChineseLetter(0xA000));
}

// The first argument is the text typed so far and the second the character about to be added, so
// the same character can be accepted or refused depending on what is already there. The NoMark
// variant keeps the rule for the point but refuses the dollar sign even when the text has none.
TEST(HelperFuncsValidators, CashAcceptsOneDecimalPointAndOneDollarSign) {
    EXPECT_TRUE(HelperFuncs::IsCashChar("", '.'));
    EXPECT_TRUE(HelperFuncs::IsCashChar("12", '.'));
    EXPECT_FALSE(HelperFuncs::IsCashChar("1.2", '.'));
    EXPECT_TRUE(HelperFuncs::IsCashChar("12", '$'));
    EXPECT_FALSE(HelperFuncs::IsCashChar("$12", '$'));
    EXPECT_TRUE(HelperFuncs::IsCashChar("$1.2", '7'));
    EXPECT_FALSE(HelperFuncs::IsCashChar("1", ','));
    EXPECT_TRUE(HelperFuncs::IsCashCharNoMark("12", '.'));
    EXPECT_FALSE(HelperFuncs::IsCashCharNoMark("1.2", '.'));
    EXPECT_FALSE(HelperFuncs::IsCashCharNoMark("12", '$'));
    EXPECT_TRUE(HelperFuncs::IsCashCharNoMark("1.2", '0'));
}

TEST(HelperFuncsValidators, EmailPattern) {
    // Capitals are accepted on both sides of the @, and the domain may end in one group of two or
    // three letters, optionally followed by a group of two.
    for (const char* ok : {"ann@mail.com", "a.b-c_d@x1.io", "bob@mail.co.uk", "BOB@MAIL.COM",
                           "Mixed.Case@Example.Org", "1@2.de"}) {
        EXPECT_TRUE(HelperFuncs::IsEmailString(ok)) << ok;
    }
    // Each breaks one part of the form, for example four letters in the ending, too many domain
    // parts, three letters in the country part, a hyphen in the domain, or a newline after an
    // otherwise good address.
    for (const char* bad : {"ann@mail.info", "ann@a.b.c.com", "ann@mailcom", "ann@mail.c",
                            "@mail.com", "ann@@mail.com", "ann@mail.com.", "ann@mail.co.ukk",
                            "ann mail@x.com", "ann@mail.com\n", "ann@ma-il.com", ""}) {
        EXPECT_FALSE(HelperFuncs::IsEmailString(bad)) << bad;
    }
    // Long texts are judged without recursion: a 40,000-character one once overflowed the
    // stack. RFC 5321 bounds an address at 254 characters.
    const std::string local254 = std::string(254 - std::string("@mail.com").size(), 'a');
    struct Case {
        std::string text;
        bool accepted;
    };
    // The ending "@mail.com" has 9 characters, so the filler is 245 long and the first text has
    // exactly 254. One more letter makes 255 and is refused. The 40,000-character texts put the
    // length before the @, after it, and in a text without any.
    const Case longCases[] = {
        {local254 + "@mail.com", true},
        {local254 + "a@mail.com", false},
        {std::string(40000, 'a') + "@mail.com", false},
        {std::string(40000, 'a'), false},
        {"a@" + std::string(40000, 'b') + ".com", false},
        {std::string(40000, '.') + "@", false},
    };
    for (const Case& c : longCases) {
        EXPECT_EQ(HelperFuncs::IsEmailString(c.text), c.accepted) << c.text.size();
    }
}

// Every short text over the characters that matter is judged as the pattern judges it.
TEST(HelperFuncsValidators, EmailCheckAgreesWithThePatternOnShortTexts) {
    const std::regex pattern(R"(^([0-9A-Za-z\-_\.]+)@([0-9a-z]+\.[a-z]{2,3}(\.[a-z]{2})?)$)");
    // A letter, the two separators and a digit are enough to reach each part of the pattern. With
    // no capitals here, the text can go to the pattern unchanged.
    const std::string alphabet = "a.@1";
    int checked = 0;
    std::string text;
    // Checks the current text, then tries each character behind it and takes it off again, so one
    // string serves the whole search. It is a std::function because the lambda has to call itself
    // by name.
    std::function<void(std::size_t)> grow = [&](std::size_t left) {
        std::string lower = text;
        EXPECT_EQ(HelperFuncs::IsEmailString(text), std::regex_match(lower, pattern)) << text;
        ++checked;
        if (left == 0) return;
        for (char c : alphabet) {
            text.push_back(c);
            grow(left - 1);
            text.pop_back();
        }
    };
    grow(9);
    // Lengths 0 to 9 over four characters make (4^10 - 1) / 3 = 349,525 texts; the bound catches a
    // search that stopped early.
    EXPECT_GT(checked, 300000);
    for (const char* mixed : {"A-b_C@d1.xy.zw", "a-@b.cd", "_@1.ab", "a@B.CD", "a@b-c.de"}) {
        std::string lower = mixed;
        // The pattern allows only small letters in the domain while the function ignores case, so
        // the text is lowered for the pattern alone. The cast matters because tolower is undefined
        // for negative char values.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(HelperFuncs::IsEmailString(mixed), std::regex_match(lower, pattern)) << mixed;
    }
}

// Lets a test fix the clock and the time zone, and puts both back afterwards. Both are
// process-wide, so a leftover would change the times seen by later tests.
class PinnedClock : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        if (tz) savedTz_ = tz;
        // Kept apart from the text, because a TZ set to an empty string is not the same as no TZ
        // at all.
        hadTz_ = tz != nullptr;
    }
    void TearDown() override {
        HelperFuncs::SetClock(nullptr);
        if (hadTz_)
            setenv("TZ", savedTz_.c_str(), 1);
        else
            unsetenv("TZ");
        // The C library keeps its own copy of the zone, so it has to be told to read the variable
        // again.
        tzset();
    }
    static void Zone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
    // 2024-03-05 10:20:30.1236 UTC
    static std::chrono::system_clock::time_point At() {
        return std::chrono::system_clock::time_point(std::chrono::microseconds(1709634030123600));
    }

  private:
    std::string savedTz_;
    bool hadTz_ = false;
};

TEST_F(PinnedClock, TimeStampIsLocalWallClockMillisecondsRounded) {
    HelperFuncs::SetClock([] { return At(); });
    Zone("UTC0");
    // The pinned time is 1709634030123.6 ms, so rounding gives 124 at the end where cutting off
    // would give 123.
    EXPECT_EQ(HelperFuncs::GetTimeStamp(), "1709634030124");
    Zone("IST-5:30");  // UTC+05:30, a POSIX zone that needs no zone database
    // The zone's offset is added to the count: 5.5 hours are 19,800,000 ms. POSIX writes the sign
    // the other way round, so the minus means east of Greenwich.
    EXPECT_EQ(HelperFuncs::GetTimeStamp(), std::to_string(1709634030124LL + 19800000LL));
    Zone("EST5");  // UTC-05:00
    EXPECT_EQ(HelperFuncs::GetTimeStamp(), std::to_string(1709634030124LL - 18000000LL));
}

TEST_F(PinnedClock, OrderIdHasDateStampRandomAndUser) {
    HelperFuncs::SetClock([] { return At(); });
    Zone("UTC0");
    std::set<std::string> randoms;
    // The clock stands still, so the six random digits are the only part that can differ between
    // these ids.
    for (int i = 0; i < 50; ++i) {
        std::string id = HelperFuncs::GenerateOrderId(7);
        std::smatch m;
        // Month and day carry no leading zeros, and the last field is the user number passed in.
        ASSERT_TRUE(std::regex_match(id, m, std::regex(R"(2024-3-5-1709634030124-(\d{6})-7)")))
            << id;
        int r = std::stoi(m[1]);
        EXPECT_GE(r, 100000);
        // The top value is excluded: the digits run from 100000 to 999998.
        EXPECT_LT(r, 999999);
        randoms.insert(m[1]);
    }
    // Leaves room for a few chance repeats among the 50 while still catching a generator that
    // sticks.
    EXPECT_GT(randoms.size(), 40u);
    // Late in the evening west of Greenwich it is still the 4th locally.
    Zone("PST8");
    // Eight hours before 00:53:20 is 16:53:20 on the previous day, so a date taken from UTC would
    // show the 5th.
    HelperFuncs::SetClock([] {
        return std::chrono::system_clock::time_point(std::chrono::seconds(1709600000));
    });  // 2024-03-05 00:53:20 UTC
    std::string west = HelperFuncs::GenerateOrderId(-3);
    EXPECT_EQ(west.rfind("2024-3-4-", 0), 0u) << west;
    // The first dash separates the fields and the second is the sign of the user number -3.
    EXPECT_EQ(west.substr(west.size() - 3), "--3") << west;
}

TEST(HelperFuncsIds, RandomIdsUseTheTableUniformly) {
    // Zero and negative lengths give an empty id instead of an error.
    EXPECT_EQ(HelperFuncs::CreateRandomIds(0), "");
    EXPECT_EQ(HelperFuncs::CreateRandomIds(-5), "");
    // Long enough for each of 36 characters to be expected 200 times. The standard deviation is
    // about 14, so the limits of 100 and 320 below lie at least seven deviations away and chance
    // should not trip them.
    std::string ids = HelperFuncs::CreateRandomIds(36 * 200);
    ASSERT_EQ(ids.size(), 36u * 200);
    std::map<char, int> counts;
    for (char c : ids) {
        ASSERT_NE(HelperFuncs::DistinctIdTable.find(c), std::string_view::npos) << c;
        ++counts[c];
    }
    // With the check in the loop, this shows that the drawn characters all come from the table and
    // that 36 different ones turn up.
    EXPECT_EQ(counts.size(), 36u);
    for (auto [c, n] : counts) {
        EXPECT_GT(n, 100) << c;  // expected 200; far tails only
        EXPECT_LT(n, 320) << c;
    }
    // Two calls in a row must not repeat each other, as they would if the generator were seeded
    // afresh with the same value.
    EXPECT_NE(HelperFuncs::CreateRandomIds(32), HelperFuncs::CreateRandomIds(32));
}

TEST(HelperFuncsLog, NotificationIsAYellowLogLine) {
    engine::LogCapture log;
    HelperFuncs::ShowNotification("<color=#00FFDFFF>Failed</color>");
    // Exactly one line, checked with ASSERT because the next lines index into the list.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Info);
    // The message keeps its own colour tag and is wrapped whole in the yellow one, so the tags
    // nest.
    EXPECT_EQ(log.lines()[0].text,
              "<color=yellow>ShowNotification = <color=#00FFDFFF>Failed</color></color>");
}

// A log line quotes the start of an answer and says how long the whole was; a cut
// never splits a UTF-8 character.
TEST(HelperFuncsLog, ExcerptsKeepTheStartAndNameTheLength) {
    struct Case {
        std::string text;
        std::size_t max;
        std::string excerpt;
    };
    const std::string e = "\u00e9";  // two bytes
    // A text of exactly the limit is left alone; one byte more brings the ellipsis and the full
    // length. In the mixed text the two-byte letter takes bytes 4 and 5 of 8: a limit of 4 would
    // split it, so the cut moves back to 3, while a limit of 5 keeps it. The limit covers only the
    // quoted part, so the result with its suffix can be longer.
    const Case cases[] = {
        {"short", 10, "short"},
        {"exactly10!", 10, "exactly10!"},
        {"eleven char", 10, "eleven cha\u2026 (11 bytes)"},
        {"abc" + e + "def", 4, "abc\u2026 (8 bytes)"},
        {"abc" + e + "def", 5, "abc" + e + "\u2026 (8 bytes)"},
        {std::string(1u << 20, 'x'), 2048, std::string(2048, 'x') + "\u2026 (1048576 bytes)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pipfold::DebugLog::Excerpt(c.text, c.max), c.excerpt) << c.text.substr(0, 20);
    }
    // Without a second argument the limit is kExcerptBytes. One-byte characters let the cut fall
    // exactly on it, so the size is that limit plus the suffix.
    EXPECT_EQ(pipfold::DebugLog::Excerpt(std::string(5000, 'y')).size(),
              pipfold::DebugLog::kExcerptBytes + std::string("\u2026 (5000 bytes)").size());
}

}  // namespace
