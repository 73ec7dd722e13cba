/*
 * Turns a styled text into a texture: Lay cuts the content into pieces of one font and colour and
 * breaks them into lines, and Build renders those near the visible box. Get asks the label's memo
 * first, then the shared entries by a key of the inputs, and builds only when both miss. A text
 * with keepPrivate set goes to a slot of its own, which holds a digest in place of the content.
 * Fit stops after the layout, so a size can be tried without rendering glyphs.
 */
#include "base/engine/sdl/TextCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "base/engine/SecretMemory.h"
#include "base/engine/sdl/FontSet.h"
#include "base/engine/ui/RichText.h"
#include "base/engine/ui/Text.h"
#include "base/engine/ui/UiLook.h"
#include "base/engine/ui/Utf8.h"

namespace engine {

namespace {

Uint8 TextByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

// A word longer than this (in bytes) is cut into pieces of about this size
// that no line breaks between, so that only the visible ones are rendered.
constexpr size_t kMaxPieceBytes = 64;

// Chinese and Japanese text wraps between any two characters.
bool WrapsAnywhere(char32_t c) {
    return c >= 0x2E80;
}

// A stretch of text in one font and colour, rendered by a single call; `last` tells the next
// character what it would follow.
struct Piece {
    std::string text;
    char32_t last = 0;
    SDL_Color color{};
    TTF_Font* font = nullptr;
    int width = 0;
    bool space = false;
    bool newline = false;
    // A line may break before this piece.
    bool breakBefore = true;
};

}  // namespace

// A text cut into pieces and broken into lines, before any glyph is drawn.
struct TextCache::Lines {
    TTF_Font* primary = nullptr;
    std::vector<Piece> pieces;
    std::vector<std::vector<size_t>> lines;
    std::vector<int> widths;
    int skip = 0;
    int lineHeight = 0;
    int width = 0;
    int height = 0;
};

TextCache::TextCache(SDL_Renderer* renderer, FontSet& fonts)
    : renderer_(renderer), fonts_(fonts), entries_(kCacheBytes, kCacheEntries) {}

int TextCache::LineHeight(int fontSize, bool bold) {
    TTF_Font* f = fonts_.Primary(fontSize, bold);
    return f ? TTF_FontLineSkip(f) : fontSize;
}

// Sizes each run of one font as a whole, so that kerning inside it counts; a run SDL_ttf cannot
// size adds nothing.
float TextCache::Measure(const std::string& utf8, int fontSize, bool bold) {
    float total = 0;
    std::string run;
    TTF_Font* runFont = nullptr;
    auto flush = [&] {
        int w = 0;
        int h = 0;
        if (runFont && !run.empty() && TTF_SizeUTF8(runFont, run.c_str(), &w, &h) == 0) {
            total += static_cast<float>(w);
        }
        run.clear();
    };
    for (char32_t c : Utf8::Decode(utf8)) {
        TTF_Font* f = fonts_.For(c, fontSize, bold);
        if (f != runFont) {
            flush();
            runFont = f;
        }
        run += Utf8::Encode(c);
    }
    flush();
    return total;
}

TextCache::Rendered TextCache::Get(const Text& text, const std::string& content, float maxWidth,
                                   float boxWidth, float boxHeight) {
    return Get(text, content, maxWidth, boxWidth, boxHeight, {text.fontSize, text.color});
}

TextCache::Rendered TextCache::Get(const Text& text, const std::string& content, float maxWidth,
                                   float boxWidth, float boxHeight, Style style) {
    int boxW = std::max(0, static_cast<int>(std::ceil(boxWidth)));
    int boxH = std::max(0, static_cast<int>(std::ceil(boxHeight)));
    // Its alpha is left out of the inputs, since Lay makes the base colour opaque.
    Color c = style.color;
    Inputs in{
        content,
        style.fontSize,
        text.bold,
        static_cast<int>(text.alignment),
        text.richText,
        static_cast<int>(maxWidth),
        std::uint32_t{TextByte(c.r)} << 16 | std::uint32_t{TextByte(c.g)} << 8 | TextByte(c.b),
        static_cast<int>(text.lineSpacing * 100),
        boxW,
        boxH,
        UiLook::Generation()};
    // This must come before the memo and the key, as both keep the content.
    if (text.keepPrivate) return GetPrivate(text, std::move(in), maxWidth, style);
    // Labels come and go: forget them all now and then rather than one by one.
    if (memos_.size() > 4 * kCacheEntries) memos_.clear();
    Memo& memo = memos_[&text];
    // A Put may push out other entries along with the textures that memos point to, so a memo
    // counts only while no Put has happened since.
    if (memo.puts == puts_ && memo.inputs == in) return memo.rendered;
    // For a bold, plain "Hi" at size 24, alignment 4, width 300, white, spacing 1 and a box of 300
    // by 40, the separator is followed by 24b4f/300/255,255,255/100/300x40/ and the language.
    std::string key = content;
    key += '\x1f';
    key += std::to_string(in.fontSize) + (in.bold ? "b" : "r") + std::to_string(in.alignment) +
           (in.richText ? "t" : "f") + "/" + std::to_string(in.maxWidth) + "/" +
           std::to_string(TextByte(c.r)) + "," + std::to_string(TextByte(c.g)) + "," +
           std::to_string(TextByte(c.b)) + "/" + std::to_string(in.lineSpacing) + "/" +
           std::to_string(boxW) + "x" + std::to_string(boxH) + "/" + UiLook::TextLanguage();
    if (const Entry* hit = entries_.Find(key)) {
        memo = {std::move(in), hit->rendered, puts_};
        return memo.rendered;
    }
    Entry e = Build(text, content, maxWidth, boxW, boxH, style);
    e.rendered.look = std::hash<std::string>{}(key);
    // Counted before the entry is moved away; one without a texture weighs nothing but is still
    // stored, so a text that gave no picture is not built again on each call.
    size_t bytes =
        e.texture ? static_cast<size_t>(e.rendered.w) * static_cast<size_t>(e.rendered.h) * 4 : 0;
    Rendered r = entries_.Put(key, std::move(e), bytes).rendered;
    // Counting up before the memo is written keeps this label's memo current and makes the others
    // go back to the entries.
    ++puts_;
    memo = {std::move(in), r, puts_};
    return r;
}

// One slot per label: a changed digest rebuilds it in place, and an empty text removes it.
TextCache::Rendered TextCache::GetPrivate(const Text& text, Inputs in, float maxWidth,
                                          Style style) {
    // What the text looks like, without keeping what it says.
    std::uint64_t look = std::hash<std::string>{}(in.content);
    for (std::uint64_t part :
         {std::uint64_t(in.fontSize), std::uint64_t(in.bold), std::uint64_t(in.alignment),
          std::uint64_t(in.richText), std::uint64_t(in.maxWidth), std::uint64_t(in.rgb),
          std::uint64_t(in.lineSpacing), std::uint64_t(in.boxW), std::uint64_t(in.boxH)}) {
        look = (look ^ part) * 0x100000001b3ull;
    }
    auto found = private_.find(&text);
    if (found != private_.end() && found->second.look == look) return found->second.entry.rendered;
    if (in.content.empty()) {
        if (found != private_.end()) private_.erase(found);
        SecretMemory::Wipe(in.content);
        return {};
    }
    Private& slot = private_[&text];
    slot.look = look;
    // This releases the label's former texture, so a Rendered handed out for it earlier is no
    // longer usable.
    slot.entry = Build(text, in.content, maxWidth, in.boxW, in.boxH, style);
    slot.entry.rendered.look = look | (std::uint64_t{1} << 63);
    SecretMemory::Wipe(in.content);
    return slot.entry.rendered;
}

TextCache::Lines TextCache::Lay(const Text& text, const std::string& content, float maxWidth,
                                Style style) {
    Lines out;
    TTF_Font* primary = fonts_.Primary(style.fontSize, text.bold);
    out.primary = primary;
    if (!primary || content.empty()) return out;
    Color base{style.color.r, style.color.g, style.color.b, 1};
    std::vector<RichText::Run> runs = text.richText ? RichText::Parse(content, base)
                                                    : std::vector<RichText::Run>{{content, base}};

    // Cut into pieces of one font and colour, at spaces, line breaks and
    // between characters that wrap anywhere.
    std::vector<Piece>& pieces = out.pieces;
    for (const auto& run : runs) {
        SDL_Color col{TextByte(run.color.r), TextByte(run.color.g), TextByte(run.color.b),
                      TextByte(run.color.a)};
        bool afterSpace = true;
        for (char32_t ch : Utf8::Decode(run.text)) {
            if (ch == U'\n') {
                pieces.push_back({"", 0, col, primary, 0, false, true, true});
                afterSpace = true;
                continue;
            }
            // Dropped so that a CR LF pair makes one break.
            if (ch == U'\r') continue;
            bool space = ch == U' ' || ch == U'\t';
            TTF_Font* f = space ? primary : fonts_.For(ch, style.fontSize, text.bold);
            bool anywhere = WrapsAnywhere(ch);
            Piece* last = pieces.empty() ? nullptr : &pieces.back();
            // The size is tested before the character is added: 200 plain letters in one word give
            // pieces of 64, 64, 64 and 8 bytes, and a piece of 63 can still take a three-byte
            // character and end at 66.
            bool join = last && !last->newline && last->space == space && last->font == f &&
                        last->color.r == col.r && last->color.g == col.g &&
                        last->color.b == col.b && last->color.a == col.a && !anywhere &&
                        !WrapsAnywhere(last->last) && last->text.size() < kMaxPieceBytes;
            if (join) {
                last->text += Utf8::Encode(ch);
                last->last = ch;
            } else {
                // Within a word a new piece (a colour change, a long word's next
                // cut) is no place to break.
                bool breakBefore = space || anywhere || afterSpace || !last || last->space ||
                                   last->newline || WrapsAnywhere(last->last);
                pieces.push_back({Utf8::Encode(ch), ch, col, f, 0, space, false, breakBefore});
            }
            afterSpace = space;
        }
    }
    for (Piece& p : pieces) {
        int w = 0;
        int h = 0;
        if (!p.text.empty() && TTF_SizeUTF8(p.font, p.text.c_str(), &w, &h) == 0) p.width = w;
    }

    // Lines of piece indices: a word that does not fit starts a new line;
    // spaces at a break are dropped.
    std::vector<std::vector<size_t>>& lines = out.lines;
    std::vector<int>& widths = out.widths;
    lines.assign(1, {});
    widths.assign(1, 0);
    size_t i = 0;
    while (i < pieces.size()) {
        if (pieces[i].newline) {
            lines.emplace_back();
            widths.push_back(0);
            ++i;
            continue;
        }
        size_t spacesEnd = i;
        int spaceWidth = 0;
        while (spacesEnd < pieces.size() && pieces[spacesEnd].space)
            spaceWidth += pieces[spacesEnd++].width;
        size_t wordEnd = spacesEnd;
        int wordWidth = 0;
        // The first piece always belongs to the word, which then runs on through pieces that
        // forbid a break before them; this also makes each round of the loop advance.
        while (wordEnd < pieces.size() && !pieces[wordEnd].space && !pieces[wordEnd].newline &&
               (wordEnd == spacesEnd || !pieces[wordEnd].breakBefore)) {
            wordWidth += pieces[wordEnd++].width;
        }
        // With maxWidth 100 and a line at 60, a space of 5 and a word of 40 make 105 and wrap,
        // while a word of 35 makes 100 and stays. An empty line never wraps, so a word wider than
        // maxWidth overflows a line of its own; maxWidth 0 turns wrapping off.
        bool wraps = maxWidth > 0 && widths.back() > 0 &&
                     static_cast<float>(widths.back() + spaceWidth + wordWidth) > maxWidth + 0.5f;
        if (wraps) {
            lines.emplace_back();
            widths.push_back(0);
        } else {
            for (size_t k = i; k < spacesEnd; ++k) lines.back().push_back(k);
            widths.back() += spaceWidth;
        }
        for (size_t k = spacesEnd; k < wordEnd; ++k) lines.back().push_back(k);
        widths.back() += wordWidth;
        i = wordEnd;
    }
    out.skip =
        static_cast<int>(std::lround(TTF_FontLineSkip(primary) * std::max(0.1f, text.lineSpacing)));
    out.lineHeight = TTF_FontHeight(primary);
    out.width = std::max(1, *std::max_element(widths.begin(), widths.end()));
    // Three lines with a skip of 36 and a font height of 28 take 36 * 2 + 28 = 100 pixels.
    out.height = std::max(1, out.skip * static_cast<int>(lines.size() - 1) + out.lineHeight);
    return out;
}

// An empty text has no pieces and does not count as fitting; with `wrap` off, a width of 0 keeps
// Lay from wrapping.
TextCache::Fitted TextCache::Fit(const Text& text, const std::string& content, float boxWidth,
                                 float boxHeight, int fontSize) {
    Fitted f;
    Lines l = Lay(text, content, text.wrap ? boxWidth : 0, {fontSize, text.color});
    if (l.primary) {
        f.width = l.width;
        f.height = l.height;
        f.fits = !l.pieces.empty() && static_cast<float>(l.width) <= boxWidth + 0.5f &&
                 static_cast<float>(l.height) <= boxHeight + 0.5f;
    }
    return f;
}

TextCache::Entry TextCache::Build(const Text& text, const std::string& content, float maxWidth,
                                  int boxWidth, int boxHeight, Style style) {
    Lines laid = Lay(text, content, maxWidth, style);
    TTF_Font* primary = laid.primary;
    if (!primary || content.empty()) return {};
    const std::vector<Piece>& pieces = laid.pieces;
    const std::vector<std::vector<size_t>>& lines = laid.lines;
    const std::vector<int>& widths = laid.widths;

    const int skip = laid.skip;
    const int lineHeight = laid.lineHeight;
    const int width = laid.width;
    const int height = laid.height;
    // The window of the layout to render: where the box lies over it by the
    // alignment, grown by a line on every side for glyphs that reach out.
    float ha = HorizontalFraction(text.alignment);
    float va = VerticalFraction(text.alignment);
    int margin = TTF_FontLineSkip(primary);
    // Cuts one axis to a range within the layout: a whole of 1000, a box of 200, fraction 0.5 and
    // margin 30 give start 400 and the range 370 to 630. With a box larger than the whole, start
    // is zero or negative and the clamps keep all of it.
    auto span = [margin](int whole, int box, float fraction, int& from, int& to) {
        int start = static_cast<int>(std::floor(static_cast<float>(whole - box) * fraction));
        from = std::clamp(start - margin, 0, whole);
        to = std::clamp(start + box + margin, 0, whole);
    };
    int x0 = 0;
    int x1 = 0;
    int y0 = 0;
    int y1 = 0;
    span(width, boxWidth, ha, x0, x1);
    // Rows run down from the top; the vertical fraction counts up from the bottom.
    span(height, boxHeight, 1 - va, y0, y1);
    if (x1 <= x0 || y1 <= y0) return {};
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, x1 - x0, y1 - y0, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return {};
    int ascent = TTF_FontAscent(primary);
    // 0 left, 1 centre, 2 right, as the font library numbers wrapped alignment.
    int align = static_cast<int>(ha * 2);
    for (size_t l = 0; l < lines.size(); ++l) {
        // A line of 200 in a layout of 300 starts at 50 when centred and at 100 when right; taking
        // off x0 moves it into the surface.
        int x = (width - widths[l]) * align / 2 - x0;
        int top = skip * static_cast<int>(l) - y0;
        // Tops do not decrease from line to line, so the first one this far below ends the loop,
        // while a line above is only skipped; both tests leave spare height for glyphs that reach
        // out.
        if (top >= surface->h + lineHeight) break;
        if (top + 2 * lineHeight <= 0) continue;
        for (size_t k : lines[l]) {
            const Piece& p = pieces[k];
            bool visible = x < surface->w && x + p.width > 0;
            if (visible && !p.space && !p.text.empty()) {
                if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(p.font, p.text.c_str(), p.color)) {
                    // Copies colour and alpha as they are; blended onto the clear surface, the
                    // glyph edges would darken here and be thinned again when the texture is
                    // drawn.
                    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
                    // Puts all fonts on one baseline: with a primary ascent of 24, a font of
                    // ascent 30 starts 6 pixels above the line's top.
                    SDL_Rect dst{x, top + ascent - TTF_FontAscent(p.font), glyphs->w, glyphs->h};
                    SDL_BlitSurface(glyphs, nullptr, surface, &dst);
                    SDL_FreeSurface(glyphs);
                }
            }
            x += p.width;
        }
    }
    Entry e;
    e.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
    SDL_FreeSurface(surface);
    if (e.texture) {
        SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
        // Both the whole layout and the rendered window are reported, so the caller can place a
        // partial texture.
        e.rendered = {e.texture.get(), width, height, x0, y0, x1 - x0, y1 - y0};
    }
    return e;
}

}  // namespace engine
