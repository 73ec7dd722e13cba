#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "base/engine/Color.h"
#include "base/engine/sdl/LruCache.h"
#include "base/engine/sdl/SdlOwned.h"

namespace engine {

class FontSet;
class Text;

// Lays texts out (rich-text colours, word wrap, line alignment, fallback
// font) and keeps each rendered text as a texture, so an unchanged label
// costs one copy a frame. The least recently drawn go first once the
// textures pass a byte or entry limit.
class TextCache {
  public:
    // A text is laid out whole but rendered only around its rectangle: the
    // texture holds the part of the layout within the rectangle grown by a
    // line on every side, so no text costs much more than its rectangle.
    struct Rendered {
        SDL_Texture* texture = nullptr;
        // The whole layout.
        int width = 0;
        int height = 0;
        // The part of it in the texture (pixels of the layout, y down).
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        // Differs between any two texts that look different.
        std::uint64_t look = 0;
    };

    static constexpr size_t kCacheBytes = 16u << 20;
    static constexpr size_t kCacheEntries = 512;

    TextCache(SDL_Renderer* renderer, FontSet& fonts);
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // `maxWidth` wraps lines (0: no wrapping); the layout sits in a rectangle
    // of `boxWidth` × `boxHeight` by the text's alignment. Alpha is left to
    // the caller.
    Rendered Get(const Text& text, const std::string& content, float maxWidth, float boxWidth,
                 float boxHeight);
    // Drawn at another size or in another colour than the text's own.
    struct Style {
        int fontSize = 0;
        Color color;
    };
    Rendered Get(const Text& text, const std::string& content, float maxWidth, float boxWidth,
                 float boxHeight, Style style);
    // Whether the text laid out at `fontSize` (wrapped to the box when the
    // text wraps) stays inside a box of this size, and how large it is.
    struct Fitted {
        bool fits = false;
        int width = 0;
        int height = 0;
    };
    [[nodiscard]] Fitted Fit(const Text& text, const std::string& content, float boxWidth,
                             float boxHeight, int fontSize);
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
    // What decides a text's key; a label asked for again unchanged, with
    // nothing put in the cache since, is answered without making its key.
    struct Inputs {
        std::string content;
        int fontSize = 0;
        bool bold = false;
        int alignment = 0;
        bool richText = false;
        int maxWidth = 0;
        std::uint32_t rgb = 0;
        int lineSpacing = 0;
        int boxW = 0;
        int boxH = 0;
        // The look's generation: the text language among it picks the fallback font.
        std::uint64_t look = 0;
        bool operator==(const Inputs&) const = default;
    };
    struct Memo {
        Inputs inputs;
        Rendered rendered;
        std::uint64_t puts = 0;
    };
    struct Lines;
    Lines Lay(const Text& text, const std::string& content, float maxWidth, Style style);
    Entry Build(const Text& text, const std::string& content, float maxWidth, int boxWidth,
                int boxHeight, Style style);
    // A private field's text is not kept by its content: each such text keeps the one texture
    // of what it shows now, known by a hash of its inputs.
    struct Private {
        std::uint64_t look = 0;
        Entry entry;
    };
    Rendered GetPrivate(const Text& text, Inputs in, float maxWidth, Style style);

    SDL_Renderer* renderer_;
    FontSet& fonts_;
    LruCache<Entry> entries_;
    std::unordered_map<const Text*, Memo> memos_;
    std::unordered_map<const Text*, Private> private_;
    // Entries put so far: a put may evict, so memos from before it may be stale.
    std::uint64_t puts_ = 0;
};

}  // namespace engine
