#include "base/engine/sdl/FontSet.h"

#include <algorithm>

#include "base/engine/Log.h"
#include "base/engine/ui/UiLook.h"

namespace engine {

namespace {

// How fontconfig names a language's writing, and a character that stands for
// its texts. Every other language takes the Chinese fallback, for the Chinese
// texts the game shows in any language.
struct Script {
    const char* code;
    const char* lang;
    char32_t sample;
};
constexpr Script kScripts[] = {
    {"ja", "ja", U'\u3042'},     // あ
    {"ko", "ko", U'\uAC00'},     // 가
    {"zh", "zh-cn", U'\u5206'},  // 分
};

const Script& ScriptOf(const std::string& code) {
    for (const Script& s : kScripts) {
        if (code == s.code) return s;
    }
    return kScripts[2];
}

}  // namespace

FontSet::FontSet() {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(
            std::string("text: SDL_ttf did not start: ") + TTF_GetError() + "; texts are not drawn",
            LogAudience::Player);
        return;
    }
    regular_ = FindFace("DejaVu Sans:style=Book");
    bold_ = FindFace("DejaVu Sans:style=Bold");
    if (regular_.empty()) {
        Log::Error(
            "text: no font found through fontconfig (install fonts-dejavu-core); texts are not "
            "drawn",
            LogAudience::Player);
        return;
    }
    if (bold_.empty()) bold_ = regular_;
    bold_.bold = bold_.path != regular_.path || bold_.index != regular_.index;
    // The fallback is looked for when a text first needs it (For), not at
    // start, and a missing one told then: an interface in English never does.
}

FontSet::~FontSet() {
    for (auto& [key, font] : open_) {
        if (font) TTF_CloseFont(font);
    }
}

const FontSet::Fallbacks& FontSet::FallbackFaces() {
    const Script& script = ScriptOf(UiLook::TextLanguage());
    auto it = fallbacks_.find(script.code);
    if (it != fallbacks_.end()) return it->second;
    const std::string pattern = std::string("sans-serif:lang=") + script.lang;
    Fallbacks f;
    f.regular = FindFace(pattern, script.sample, script.lang);
    // Japanese or Korean fonts missing: the Chinese one draws what it can.
    if (f.regular.empty() && script.code != kScripts[2].code) {
        const Script& chinese = kScripts[2];
        f.regular = FindFace(std::string("sans-serif:lang=") + chinese.lang, chinese.sample);
    }
    if (!f.regular.empty()) {
        f.bold = FindFace(pattern + ":weight=bold", script.sample, script.lang);
        if (!f.bold.bold) f.bold = f.regular;
    }
    return fallbacks_.emplace(script.code, std::move(f)).first->second;
}

TTF_Font* FontSet::Open(const Face& face, int size, bool bold) {
    if (face.empty()) return nullptr;
    size = std::max(1, size);
    // A face without a bold weight is thickened by SDL_ttf (it grows the
    // outlines), which is cheap and keeps the face's shapes.
    const bool thicken = bold && !face.bold;
    auto key = std::make_tuple(face.path, face.index, size, thicken);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), size, face.index);
    if (!font) {
        Log::Error("text: cannot open font " + face.path + ": " + TTF_GetError());
    } else if (thicken) {
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    open_[key] = font;
    return font;
}

TTF_Font* FontSet::Primary(int size, bool bold) {
    return Open(bold ? bold_ : regular_, size, bold);
}

TTF_Font* FontSet::Fallback(int size, bool bold) {
    const Fallbacks& f = FallbackFaces();
    return Open(bold ? f.bold : f.regular, size, bold);
}

TTF_Font* FontSet::For(char32_t c, int size, bool bold) {
    TTF_Font* primary = Primary(size, bold);
    if (!primary || c < 0x80 || TTF_GlyphIsProvided32(primary, c)) return primary;
    TTF_Font* fallback = Fallback(size, bold);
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
