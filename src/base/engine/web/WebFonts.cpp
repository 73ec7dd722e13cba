#include <string>

#include "base/engine/sdl/FontSet.h"

namespace engine {

// In the browser there is no fontconfig: the game ships its fonts in its
// packed files, at /fonts.
FontSet::Face FontSet::FindFace(const std::string& pattern, char32_t /*mustHave*/,
                                const char* /*lang*/) {
    Face face;
    if (pattern == "DejaVu Sans:style=Book") face.path = "/fonts/DejaVuSans.ttf";
    if (pattern == "DejaVu Sans:style=Bold") face.path = "/fonts/DejaVuSans-Bold.ttf";
    // The cut of a CJK font with the characters of every language file; Japanese
    // and Korean fall back to it too.
    if (pattern == "sans-serif:lang=zh-cn") face.path = "/fonts/cjk.ttf";
    return face;
}

}  // namespace engine
