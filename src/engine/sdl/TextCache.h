#pragma once

#include <SDL.h>

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

#include "engine/Color.h"
#include "engine/ui/Text.h"

namespace engine {

class FontSet;

// Lays texts out (rich-text colours, word wrap, line alignment, fallback
// font) and keeps each rendered text as a texture until it has not been
// drawn for a while, so an unchanged label costs one copy a frame.
class TextCache {
  public:
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    TextCache(SDL_Renderer* renderer, FontSet& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // `maxWidth` wraps lines (0: no wrapping). Alpha is left to the caller.
    Rendered Get(const Text& text, const std::string& content, float maxWidth);
    // Width in pixels of a plain single-line text.
    [[nodiscard]] float Measure(const std::string& utf8, int fontSize, bool bold);
    [[nodiscard]] int LineHeight(int fontSize, bool bold);
    [[nodiscard]] size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        Rendered rendered;
        std::list<std::string>::iterator lru;
    };
    Rendered Build(const Text& text, const std::string& content, float maxWidth);
    void Evict();

    SDL_Renderer* renderer_;
    FontSet& fonts_;
    std::unordered_map<std::string, Entry> entries_;
    std::list<std::string> lru_;
};

}  // namespace engine
