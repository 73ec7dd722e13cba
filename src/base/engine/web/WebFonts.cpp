#include <string>

#include "base/engine/sdl/FontSet.h"

namespace engine {

// In the browser there is no fontconfig: the game ships its fonts in its
// packed files, at /fonts.
std::string FontSet::FindFile(const std::string& pattern, char32_t /*mustHave*/) {
    if (pattern == "DejaVu Sans:style=Book") return "/fonts/DejaVuSans.ttf";
    if (pattern == "DejaVu Sans:style=Bold") return "/fonts/DejaVuSans-Bold.ttf";
    // The cut of a CJK font with the characters of every language file.
    if (pattern == "sans-serif:lang=zh-cn") return "/fonts/cjk.ttf";
    return "";
}

}  // namespace engine
