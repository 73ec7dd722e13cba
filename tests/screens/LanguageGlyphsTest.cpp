// Every character of every shipped language has a glyph in the fonts the
// game draws with (the fallback found through fontconfig for Chinese,
// Japanese kana and Korean hangul): none shows as a box.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "base/engine/sdl/FontSet.h"
#include "base/engine/ui/Utf8.h"
#include "core/text/LanguageHelper.h"

namespace pipfold::test {
namespace {

TEST(LanguageGlyphs, EveryCharacterOfEveryLanguageHasAGlyph) {
    engine::FontSet fonts;
    ASSERT_TRUE(fonts.ok());
    for (const auto& language : LanguageHelper::Languages()) {
        SCOPED_TRACE(language.file);
        const std::filesystem::path file = std::filesystem::path(PIPFOLD_SOURCE_DIR) /
                                           "assets/Lang" / (std::string(language.file) + ".txt");
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        std::ostringstream text;
        text << in.rdbuf();
        std::set<char32_t> missing;
        for (const char32_t c : engine::Utf8::Decode(text.str())) {
            if (c < 0x20) continue;
            for (const bool bold : {false, true}) {
                TTF_Font* font = fonts.For(c, 24, bold);
                if (!font || !TTF_GlyphIsProvided32(font, c)) missing.insert(c);
            }
        }
        std::string shown;
        for (const char32_t c : missing) {
            char code[16];
            std::snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(c));
            shown += code;
        }
        EXPECT_TRUE(missing.empty()) << "no glyph for" << shown;
    }
}

}  // namespace
}  // namespace pipfold::test
