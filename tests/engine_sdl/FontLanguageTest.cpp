// The fonts the system offers: a face inside a font collection is the one
// asked for, the fallback for a language's texts declares that language, and
// a fallback without a bold weight still draws bold texts thicker.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/engine/sdl/FontSet.h"
#include "base/engine/ui/UiLook.h"

namespace {

// What fontconfig says of the face of a file: its family and whether it
// declares the language.
struct Described {
    std::string family;
    bool declares = false;
};

Described Describe(const engine::FontSet::Face& face, const char* lang) {
    Described d;
    int count = 0;
    FcPattern* p = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(face.path.c_str()), face.index,
                                   nullptr, &count);
    if (!p) return d;
    FcChar8* family = nullptr;
    if (FcPatternGetString(p, FC_FAMILY, 0, &family) == FcResultMatch) {
        d.family = reinterpret_cast<const char*>(family);
    }
    FcLangSet* langs = nullptr;
    d.declares = FcPatternGetLangSet(p, FC_LANG, 0, &langs) == FcResultMatch &&
                 FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(lang)) == FcLangEqual;
    FcPatternDestroy(p);
    return d;
}

std::string Family(TTF_Font* font) {
    const char* name = font ? TTF_FontFaceFamilyName(font) : nullptr;
    return name ? name : "";
}

// The second face of a collection is opened as itself, not as the first.
TEST(FontLanguage, AFaceInACollectionIsTheOneAskedFor) {
    const engine::FontSet::Face mono = engine::FontSet::FindFace("WenQuanYi Micro Hei Mono");
    ASSERT_FALSE(mono.empty()) << "fonts-wqy-microhei is not installed here";
    ASSERT_EQ(Describe(mono, "zh-cn").family, "WenQuanYi Micro Hei Mono");
    EXPECT_EQ(mono.index, 1) << "the collection's second face";
    ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
    TTF_Font* font = TTF_OpenFontIndex(mono.path.c_str(), 24, mono.index);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(Family(font), "WenQuanYi Micro Hei Mono");
    TTF_CloseFont(font);
}

// Each language's characters come from a font that declares the language,
// the one the fallback chooses while the texts are in it.
TEST(FontLanguage, TheFallbackDeclaresTheLanguageOfTheTexts) {
    struct Case {
        const char* code;
        const char* lang;
        char32_t sample;
        char32_t shared;  // a character the language shares with Chinese
    };
    const Case cases[] = {
        {"ja", "ja", U'あ', U'画'},
        {"ko", "ko", U'가', U'分'},
        {"zh", "zh-cn", U'分', U'画'},
        {"en", "zh-cn", U'分', U'画'},
    };
    engine::FontSet fonts;
    ASSERT_TRUE(fonts.ok());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        engine::UiLook::SetTextLanguage(c.code);
        const engine::FontSet::Face face =
            engine::FontSet::FindFace(std::string("sans-serif:lang=") + c.lang, c.sample, c.lang);
        ASSERT_FALSE(face.empty()) << "no font for " << c.lang << " here";
        const Described d = Describe(face, c.lang);
        EXPECT_TRUE(d.declares) << d.family << " does not declare " << c.lang;
        for (char32_t ch : {c.sample, c.shared}) {
            TTF_Font* font = fonts.For(ch, 24, false);
            ASSERT_NE(font, nullptr);
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, ch));
            EXPECT_EQ(Family(font), d.family);
        }
    }
    engine::UiLook::SetTextLanguage("");
}

// The ink of a text drawn in a font: bold has more of it.
int Ink(TTF_Font* font, const char* text) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
    if (!s) return -1;
    long ink = 0;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) ink += row[x * 4 + 3];
    }
    SDL_FreeSurface(s);
    return static_cast<int>(ink / 255);
}

TEST(FontLanguage, BoldCjkTextsAreDrawnThickerThanRegularOnes) {
    engine::FontSet fonts;
    ASSERT_TRUE(fonts.ok());
    for (const char* code : {"zh", "ja"}) {
        SCOPED_TRACE(code);
        engine::UiLook::SetTextLanguage(code);
        TTF_Font* regular = fonts.For(U'分', 40, false);
        TTF_Font* bold = fonts.For(U'分', 40, true);
        ASSERT_NE(regular, nullptr);
        ASSERT_NE(bold, nullptr);
        EXPECT_EQ(Family(regular), Family(bold)) << "the same shapes, only heavier";
        EXPECT_GT(Ink(bold, "分数合成"), Ink(regular, "分数合成") * 11 / 10);
    }
    engine::UiLook::SetTextLanguage("");
}

}  // namespace
