#include "base/engine/sdl/FontSet.h"

#include "base/engine/Log.h"

namespace engine {

FontSet::FontSet() {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(
            std::string("text: SDL_ttf did not start: ") + TTF_GetError() + "; texts are not drawn",
            LogAudience::Player);
        return;
    }
    regularPath_ = FindFile("DejaVu Sans:style=Book");
    boldPath_ = FindFile("DejaVu Sans:style=Bold");
    if (regularPath_.empty()) {
        Log::Error(
            "text: no font found through fontconfig (install fonts-dejavu-core); texts are not "
            "drawn",
            LogAudience::Player);
        return;
    }
    if (boldPath_.empty()) boldPath_ = regularPath_;
    // U+5206 "分" stands for the Chinese texts the game shows.
    fallbackPath_ = FindFile("sans-serif:lang=zh-cn", U'\u5206');
    // A missing fallback is told when a text first needs it (For), not at start:
    // an interface in English never does.
}

FontSet::~FontSet() {
    for (auto& [key, font] : open_) {
        if (font) TTF_CloseFont(font);
    }
}

TTF_Font* FontSet::Open(const std::string& path, int size, bool bold) {
    if (path.empty()) return nullptr;
    size = std::max(1, size);
    auto key = std::make_pair(path, size);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font) {
        Log::Error("text: cannot open font " + path + ": " + TTF_GetError());
    } else if (bold && path == regularPath_) {
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    open_[key] = font;
    return font;
}

TTF_Font* FontSet::Primary(int size, bool bold) {
    return Open(bold ? boldPath_ : regularPath_, size, bold);
}

TTF_Font* FontSet::Fallback(int size) {
    return Open(fallbackPath_, size, false);
}

TTF_Font* FontSet::For(char32_t c, int size, bool bold) {
    TTF_Font* primary = Primary(size, bold);
    if (!primary || c < 0x80 || TTF_GlyphIsProvided32(primary, c)) return primary;
    TTF_Font* fallback = Fallback(size);
    if (fallback && TTF_GlyphIsProvided32(fallback, c)) return fallback;
    if (!fallback && !toldNoFallback_) {
        toldNoFallback_ = true;
        Log::Warning(
            "text: no font with Chinese characters found (install fonts-wqy-microhei); they show "
            "as boxes",
            LogAudience::Player);
    }
    return primary;
}

}  // namespace engine
