/*
 * Checks how RichText turns tagged text into coloured runs, plain text and colour values, and how
 * Utf8 converts between bytes and code points. Parse gets a base colour for text outside colour
 * tags. Bad input is expected to come back as plain text, an empty result or replacement
 * characters.
 */
#include <gtest/gtest.h>

#include "base/engine/ui/RichText.h"
#include "base/engine/ui/Utf8.h"

namespace pipfold::test {
namespace {

using engine::Color;
using engine::RichText;

TEST(RichText, SplitsColourTagsIntoRuns) {
    const Color base{0.2f, 0.2f, 0.2f, 1};
    const Color teal = Color::FromRGBA8(0x00FFDFFF);
    const Color orange{1, 0.647f, 0, 1};
    struct Case {
        const char* text;
        std::vector<RichText::Run> runs;
    };
    // An inner colour tag hides the outer one until it closes, so d is orange again. Bold and
    // italic tags vanish without splitting the run.
    const Case cases[] = {
        {"plain", {{"plain", base}}},
        {"<color=#00FFDFFF>Failed</color>", {{"Failed", teal}}},
        {"a <color=orange>b <color=#00FFDF>c</color> d</color> e",
         {{"a ", base}, {"b ", orange}, {"c", teal}, {" d", orange}, {" e", base}}},
        {"<b>bold</b> and <i>it</i>", {{"bold and it", base}}},
        // What does not parse stays as text.
        {"1 < 2 <color=nope>x</color>", {{"1 < 2 <color=nope>x</color>", base}}},
        {"<color=red>open", {{"open", {1, 0, 0, 1}}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RichText::Parse(c.text, base), c.runs);
    }
    EXPECT_EQ(RichText::Strip("{0}LaunchPaypalCharge_PayC: <color=orange>x</color>"),
              "{0}LaunchPaypalCharge_PayC: x");
}

TEST(RichText, ColourValues) {
    EXPECT_EQ(RichText::ParseColor("#FFF"), (Color{1, 1, 1, 1}));
    // The last two digits are the alpha: 0x80 is 128 of 255.
    EXPECT_EQ(RichText::ParseColor("#FF000080")->a, 128.f / 255.f);
    EXPECT_FALSE(RichText::ParseColor("#12345"));
    EXPECT_FALSE(RichText::ParseColor("#GG0000"));
    EXPECT_FALSE(RichText::ParseColor("chartreuse-ish"));
}

TEST(Utf8, DecodesEncodesAndSurvivesBrokenBytes) {
    EXPECT_EQ(engine::Utf8::Decode("a分\xF0\x9F\x8E\xB2"), (std::u32string{U'a', U'分', U'🎲'}));
    EXPECT_EQ(engine::Utf8::Encode(U"合成"), "合成");
    // A cut multi-byte character and a stray continuation byte.
    EXPECT_EQ(engine::Utf8::Decode("x\xE5\x88"), (std::u32string{U'x', U'\uFFFD', U'\uFFFD'}));
    EXPECT_EQ(engine::Utf8::Decode("\x80y"), (std::u32string{U'\uFFFD', U'y'}));
    // Length counts code points, not bytes: these two characters take six bytes.
    EXPECT_EQ(engine::Utf8::Length("分数"), 2);
}

}  // namespace
}  // namespace pipfold::test
