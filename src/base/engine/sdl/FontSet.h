#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

namespace engine {

// The fonts texts are drawn with: DejaVu Sans found through fontconfig, and a
// fallback font (found the same way) for the characters it lacks, such as the
// Chinese texts. Fonts open once per size and weight.
class FontSet {
  public:
    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    [[nodiscard]] bool ok() const { return !regularPath_.empty(); }
    // Null when no font could be found.
    [[nodiscard]] TTF_Font* Primary(int size, bool bold);
    // Null when there is no fallback font.
    [[nodiscard]] TTF_Font* Fallback(int size);
    // The font that has the character (the primary one when none has it).
    [[nodiscard]] TTF_Font* For(char32_t c, int size, bool bold);

    // A font file for a fontconfig pattern, or "" ("DejaVu Sans:style=Bold").
    [[nodiscard]] static std::string FindFile(const std::string& pattern, char32_t mustHave = 0);

  private:
    TTF_Font* Open(const std::string& path, int size, bool bold);

    std::string regularPath_;
    std::string boldPath_;
    std::string fallbackPath_;
    bool toldNoFallback_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> open_;
};

}  // namespace engine
