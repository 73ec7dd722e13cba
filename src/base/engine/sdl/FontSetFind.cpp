#include <fontconfig/fontconfig.h>

#include "base/engine/sdl/FontSet.h"

namespace engine {

// On the desktop the fonts are the system's, found through fontconfig.
std::string FontSet::FindFile(const std::string& pattern, char32_t mustHave) {
    if (!FcInit()) return "";
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return "";
    FcCharSet* wanted = nullptr;
    if (mustHave) {
        wanted = FcCharSetCreate();
        FcCharSetAddChar(wanted, mustHave);
        FcPatternAddCharSet(pat, FC_CHARSET, wanted);
    }
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    std::string path;
    if (match) {
        FcChar8* file = nullptr;
        FcCharSet* has = nullptr;
        bool covers =
            !mustHave || (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
                          FcCharSetHasChar(has, mustHave));
        if (covers && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            path = reinterpret_cast<const char*>(file);
        }
        FcPatternDestroy(match);
    }
    if (wanted) FcCharSetDestroy(wanted);
    FcPatternDestroy(pat);
    return path;
}

}  // namespace engine
