#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

namespace engine {

// The fonts texts are drawn with: DejaVu Sans found through fontconfig, and a
// fallback font (found the same way) for the characters it lacks, such as the
// Chinese, Japanese and Korean texts. The fallback is chosen for the language
// of the texts (UiLook::TextLanguage): a Japanese text takes a font that
// declares Japanese, so the characters it shares with Chinese have Japanese
// shapes. Fonts open once per size and weight.
class FontSet {
  public:
    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // A font file and the face in it: a collection (.ttc) holds several, and
    // the first is not always the one asked for.
    struct Face {
        std::string path;
        int index = 0;
        // Found as asked for a bold weight (else bold is drawn thickened).
        bool bold = false;
        [[nodiscard]] bool empty() const { return path.empty(); }
    };

    [[nodiscard]] bool ok() const { return !regular_.empty(); }
    // Null when no font could be found.
    [[nodiscard]] TTF_Font* Primary(int size, bool bold);
    // The fallback for the current text language; null when there is none.
    [[nodiscard]] TTF_Font* Fallback(int size, bool bold = false);
    // The font that has the character (the primary one when none has it).
    [[nodiscard]] TTF_Font* For(char32_t c, int size, bool bold);

    // A face for a fontconfig pattern ("DejaVu Sans:style=Bold"), or an empty
    // one. With `lang` the first face that declares that language and has
    // `mustHave` wins over the best match that only has the character.
    [[nodiscard]] static Face FindFace(const std::string& pattern, char32_t mustHave = 0,
                                       const char* lang = nullptr);

  private:
    // The fallback faces of one text language.
    struct Fallbacks {
        Face regular;
        Face bold;
    };
    const Fallbacks& FallbackFaces();
    TTF_Font* Open(const Face& face, int size, bool bold);

    Face regular_;
    Face bold_;
    std::map<std::string, Fallbacks> fallbacks_;
    bool toldNoFallback_ = false;
    std::map<std::tuple<std::string, int, int, bool>, TTF_Font*> open_;
};

}  // namespace engine
