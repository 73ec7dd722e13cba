/*
 * Turns a fontconfig pattern into the font file and face index that FontSet opens. FindFace parses
 * the pattern, adds the wanted character and lets fontconfig fill in the rest; with a language it
 * then walks a sorted list, without one it takes the single best match. FaceOf copies the result
 * into a Face, which stays empty when nothing suitable is found.
 */
#include <fontconfig/fontconfig.h>

#include "base/engine/sdl/FontSet.h"

namespace engine {

namespace {

// A character of 0 means none was asked for, and every font passes.
bool Covers(FcPattern* font, char32_t c) {
    FcCharSet* has = nullptr;
    return !c || (FcPatternGetCharSet(font, FC_CHARSET, 0, &has) == FcResultMatch &&
                  FcCharSetHasChar(has, c));
}

// Only an exact match counts: a font that declares zh-tw but not zh-cn gives a different-territory
// result and fails for zh-cn.
bool Declares(FcPattern* font, const char* lang) {
    FcLangSet* langs = nullptr;
    return FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch &&
           FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(lang)) == FcLangEqual;
}

FontSet::Face FaceOf(FcPattern* font, bool askedBold) {
    FontSet::Face face;
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return face;
    // The string belongs to the pattern, which the caller destroys next, so the path is copied.
    face.path = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
    // A regular face matched for bold says it is bold and asks to be emboldened.
    int weight = 0;
    FcBool embolden = FcFalse;
    FcPatternGetBool(font, FC_EMBOLDEN, 0, &embolden);
    face.bold = askedBold && !embolden &&
                FcPatternGetInteger(font, FC_WEIGHT, 0, &weight) == FcResultMatch &&
                weight >= FC_WEIGHT_BOLD;
    return face;
}

}  // namespace

// On the desktop the fonts are the system's, found through fontconfig.
FontSet::Face FontSet::FindFace(const std::string& pattern, char32_t mustHave, const char* lang) {
    Face face;
    if (!FcInit()) return face;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return face;
    int asked = 0;
    const bool askedBold =
        FcPatternGetInteger(pat, FC_WEIGHT, 0, &asked) == FcResultMatch && asked >= FC_WEIGHT_BOLD;
    FcCharSet* wanted = nullptr;
    if (mustHave) {
        wanted = FcCharSetCreate();
        FcCharSetAddChar(wanted, mustHave);
        FcPatternAddCharSet(pat, FC_CHARSET, wanted);
    }
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    if (lang) {
        // Fontconfig's order, with the first face that declares the language first.
        if (FcFontSet* sorted = FcFontSort(nullptr, pat, FcFalse, nullptr, &result)) {
            FcPattern* covering = nullptr;
            // The list is sorted untrimmed (FcFalse), so a face that adds no new characters is
            // still there to win by its language.
            for (int i = 0; i < sorted->nfont; ++i) {
                FcPattern* font = sorted->fonts[i];
                if (!Covers(font, mustHave)) continue;
                if (!covering) covering = font;
                if (Declares(font, lang)) {
                    covering = font;
                    break;
                }
            }
            if (covering) {
                // Sorted entries are bare fonts; this merges in the request and the
                // configuration's rules, such as the embolden flag FaceOf reads.
                FcPattern* full = FcFontRenderPrepare(nullptr, pat, covering);
                if (full) {
                    face = FaceOf(full, askedBold);
                    FcPatternDestroy(full);
                }
            }
            FcFontSetDestroy(sorted);
        }
    } else if (FcPattern* match = FcFontMatch(nullptr, pat, &result)) {
        // The best match is only the closest font and may lack the character.
        if (Covers(match, mustHave)) face = FaceOf(match, askedBold);
        FcPatternDestroy(match);
    }
    if (wanted) FcCharSetDestroy(wanted);
    FcPatternDestroy(pat);
    return face;
}

}  // namespace engine
