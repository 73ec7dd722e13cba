#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>

#include "engine/Color.h"
#include "engine/sdl/LruCache.h"
#include "engine/sdl/SdlOwned.h"
#include "engine/ui/Text.h"

namespace engine {

class FontSet;

// Lays texts out (rich-text colours, word wrap, line alignment, fallback
// font) and keeps each rendered text as a texture, so an unchanged label
// costs one copy a frame. The least recently drawn go first once the
// textures pass a byte or entry limit.
class TextCache {
  public:
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    static constexpr size_t kCacheBytes = 16u << 20;
    static constexpr size_t kCacheEntries = 512;

    TextCache(SDL_Renderer* renderer, FontSet& fonts);
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // `maxWidth` wraps lines (0: no wrapping). Alpha is left to the caller.
    Rendered Get(const Text& text, const std::string& content, float maxWidth);
    // Width in pixels of a plain single-line text.
    [[nodiscard]] float Measure(const std::string& utf8, int fontSize, bool bold);
    [[nodiscard]] int LineHeight(int fontSize, bool bold);
    [[nodiscard]] size_t size() const { return entries_.size(); }
    // Bytes of the kept textures (and their keys), and the most they may take.
    [[nodiscard]] size_t bytes() const { return entries_.bytes(); }
    [[nodiscard]] size_t byteLimit() const { return entries_.maxBytes(); }

  private:
    struct Entry {
        OwnedTexture texture;
        Rendered rendered;
    };
    Entry Build(const Text& text, const std::string& content, float maxWidth);

    SDL_Renderer* renderer_;
    FontSet& fonts_;
    LruCache<Entry> entries_;
};

}  // namespace engine
