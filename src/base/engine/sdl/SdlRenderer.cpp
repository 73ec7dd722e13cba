/*
 * Draws the world's sprites and the canvases' images and texts into a frame of the design size, in
 * one of two ways. Without a usable software target, one walk over the scene draws the frame
 * whole. With one, the scene is walked through the same Paint calls first to collect a mark for
 * each visible draw, holding a digest of its look and its box. FindDamage compares the marks with
 * the last frame's, and a second walk redraws the damaged rectangles. So whatever decides a draw's
 * pixels must be in its look, and both walks must issue the same draws.
 */
#include "base/engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "base/engine/Camera.h"
#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "base/engine/SpriteRenderer.h"
#include "base/engine/ui/Canvas.h"
#include "base/engine/ui/Image.h"
#include "base/engine/ui/InputField.h"
#include "base/engine/ui/RectTransform.h"
#include "base/engine/ui/Text.h"
#include "base/engine/ui/UiLook.h"
#include "base/engine/ui/Utf8.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

// One channel of "source over destination" with straight alpha, rounded like /255.
inline std::uint32_t Mix(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
    // Adding 128 and then the sum's own high byte divides by 255 with rounding, without a
    // division. For s = 200, d = 100, a = 128: 25600 + 12700 + 128 = 38428, plus 38428 >> 8 = 150
    // is 38578, and >> 8 gives 150, the rounded value of 38300 / 255.
    std::uint32_t x = s * a + d * (255 - a) + 128;
    return (x + (x >> 8)) >> 8;
}

// Blends one straight-alpha ARGB pixel over another; clear and opaque sources return early with
// the exact result. The alpha channel is mixed with a source value of 255, so an opaque
// destination stays opaque.
inline std::uint32_t Over(std::uint32_t s, std::uint32_t d) {
    std::uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    return Mix(s & 0xFF, d & 0xFF, a) | Mix((s >> 8) & 0xFF, (d >> 8) & 0xFF, a) << 8 |
           Mix((s >> 16) & 0xFF, (d >> 16) & 0xFF, a) << 16 | Mix(255, d >> 24, a) << 24;
}

#if defined(__SSE2__)
// Two pixels (16 bits a channel) of `Over`; the source's alpha lanes count as
// 255, so out alpha = a + d·(1 − a).
inline __m128i Blend2(__m128i s16, __m128i d16) {
    // Alpha is the highest of a pixel's four lanes. Or-ing 255 in there changes the source factor
    // alone; the real alpha is still spread from s16 below.
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    // 0xFF picks lane 3 four times, so the alpha is copied over its pixel's lanes, first in the
    // low half and then in the high one.
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
    __m128i x = _mm_add_epi16(_mm_mullo_epi16(_mm_or_si128(s16, alphaLanes), a),
                              _mm_mullo_epi16(d16, _mm_sub_epi16(_mm_set1_epi16(255), a)));
    // The largest sum is 255 * 255 + 128 = 65153, and the high byte adds at most 254, so 65407
    // still fits an unsigned 16-bit lane.
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Widens four pixels to 16 bits a channel in two halves, blends them and packs them back in the
// same order. The results are at most 255, so the saturating pack alters nothing.
inline __m128i Blend4(__m128i sv, __m128i dv) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(Blend2(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero)),
                            Blend2(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero)));
}
#endif

// `box`: `at` within the surface and the clip; false when nothing is left.
bool Visible(const SDL_Surface* dst, const SDL_Rect& at, const SDL_Rect& clip, SDL_Rect& box) {
    // `area` holds the surface first and then the surface cut by the clip. Rectangles that merely
    // touch do not intersect, so a true result means at least one pixel to draw.
    SDL_Rect area{0, 0, dst->w, dst->h};
    return SDL_IntersectRect(&clip, &area, &area) && SDL_IntersectRect(&at, &area, &box);
}

// The address of pixel (x, y). The pitch is in bytes and can be more than four times the width, so
// the row step is made on a byte pointer and x is added in pixels after the cast.
std::uint32_t* Row(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                            static_cast<ptrdiff_t>(y) * s->pitch) +
           x;
}

#if defined(__SSE2__)
// Four pixels times a tint (8-bit channels, each rounded like /255).
inline __m128i Tint4(__m128i sv, __m128i tint16) {
    const __m128i zero = _mm_setzero_si128();
    // Gives the same result as TintPixel's (c * t + 127) / 255 without dividing. For c = 200 and t
    // = 128: 25727 + 1 + (25727 >> 8 = 100) = 25828, and >> 8 gives 100, just as 25727 / 255 does.
    auto half = [&](__m128i s16) {
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(s16, tint16), _mm_set1_epi16(127));
        return _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(t, _mm_set1_epi16(1)), _mm_srli_epi16(t, 8)), 8);
    };
    return _mm_packus_epi16(half(_mm_unpacklo_epi8(sv, zero)), half(_mm_unpackhi_epi8(sv, zero)));
}
#endif

// Multiplies the four channels one by one, alpha included. A tint of 255 gives the channel back:
// (200 * 255 + 127) / 255 = 200.
inline std::uint32_t TintPixel(std::uint32_t s, std::uint32_t tint) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        std::uint32_t c = (s >> shift & 0xFF) * (tint >> shift & 0xFF) + 127;
        out |= c / 255 << shift;
    }
    return out;
}

// Blends `src` over `dst` at `at`, inside `clip`; both ARGB8888, `src` times
// `tint` (ARGB) on the way unless it is white. SDL's blit goes a pixel at a
// time; this skips clear groups, copies opaque ones and blends the rest four
// at a time.
void Composite(SDL_Surface* src, SDL_Surface* dst, SDL_Rect at, const SDL_Rect& clip,
               std::uint32_t tint = 0xFFFFFFFFu) {
    // The caller's width and height are replaced by the source's: this copies without scaling, and
    // just the position in `at` counts.
    at.w = src->w;
    at.h = src->h;
    SDL_Rect box{};
    if (!Visible(dst, at, clip, box)) return;
    const bool tinted = tint != 0xFFFFFFFFu;
#if defined(__SSE2__)
    const __m128i tint16 =
        _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(tint)), _mm_setzero_si128());
#endif
    for (int y = 0; y < box.h; ++y) {
        // The difference is the part of the source cut off at the left and top: with at.x = -10
        // and box.x = 0, reading starts at source column 10.
        const std::uint32_t* s = Row(src, box.x - at.x, box.y - at.y + y);
        std::uint32_t* d = Row(dst, box.x, box.y + y);
        int i = 0;
#if defined(__SSE2__)
        const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        for (; i + 4 <= box.w; i += 4) {
            __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            if (tinted) sv = Tint4(sv, tint16);
            __m128i a = _mm_and_si128(sv, alphas);
            // The mask is 0xFFFF when the four alphas are zero. The tint has been applied by now,
            // so a tint with zero alpha skips the group here too.
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128())) == 0xFFFF) continue;
            auto* out = reinterpret_cast<__m128i*>(d + i);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alphas)) == 0xFFFF) {
                _mm_storeu_si128(out, sv);
                continue;
            }
            _mm_storeu_si128(out, Blend4(sv, _mm_loadu_si128(out)));
        }
#endif
        // The rest of the row, or the entire row without SSE2. Over and TintPixel round as the
        // vector code does, and they must: the clip's left edge decides which loop a pixel falls
        // into, and a redraw under another clip has to give the same pixels.
        for (; i < box.w; ++i) d[i] = Over(tinted ? TintPixel(s[i], tint) : s[i], d[i]);
    }
}

// One colour over `at`. SDL's own fill writes around the cache, and the
// draws that follow read those pixels straight back.
void FillRect(SDL_Surface* dst, const SDL_Rect& at, std::uint32_t color) {
    // Overwrites instead of blending, alpha included, after cutting the rectangle to the surface.
    SDL_Rect r{};
    const SDL_Rect area{0, 0, dst->w, dst->h};
    if (!SDL_IntersectRect(&at, &area, &r)) return;
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi32(static_cast<int>(color));
#endif
    for (int y = 0; y < r.h; ++y) {
        std::uint32_t* d = Row(dst, r.x, r.y + y);
        int i = 0;
#if defined(__SSE2__)
        for (; i + 4 <= r.w; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), v);
#endif
        for (; i < r.w; ++i) d[i] = color;
    }
}

// One colour (ARGB) blended over `at`, inside `clip`.
void FillOver(std::uint32_t color, SDL_Surface* dst, const SDL_Rect& at, const SDL_Rect& clip) {
    SDL_Rect box{};
    if (!Visible(dst, at, clip, box)) return;
    // An opaque colour hides what lies below, so it is stored without reading the destination.
    if (color >> 24 == 255) {
        FillRect(dst, box, color);
        return;
    }
#if defined(__SSE2__)
    // The source half of Blend2 is the same for every pixel (a full-screen dim
    // is most of a paused frame): work it out once, leaving a multiply and an
    // add a channel; the rounding is Blend2's, so the pixels are too.
    const __m128i zero = _mm_setzero_si128();
    const __m128i s16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), zero);
    const __m128i a = _mm_set1_epi16(static_cast<short>(color >> 24));
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    // For half-transparent black (a = 128) a colour lane holds 0 + 128 and `keep` is 127. A
    // destination of 200 then gives 25400 + 128 = 25528, plus 99 is 25627, and >> 8 gives 100.
    const __m128i src =
        _mm_add_epi16(_mm_mullo_epi16(_mm_or_si128(s16, alphaLanes), a), _mm_set1_epi16(128));
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
    auto blend2 = [&](__m128i d16) {
        __m128i x = _mm_add_epi16(src, _mm_mullo_epi16(d16, keep));
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
#endif
    for (int y = 0; y < box.h; ++y) {
        std::uint32_t* d = Row(dst, box.x, box.y + y);
        int i = 0;
#if defined(__SSE2__)
        for (; i + 4 <= box.w; i += 4) {
            auto* out = reinterpret_cast<__m128i*>(d + i);
            __m128i dv = _mm_loadu_si128(out);
            _mm_storeu_si128(out, _mm_packus_epi16(blend2(_mm_unpacklo_epi8(dv, zero)),
                                                   blend2(_mm_unpackhi_epi8(dv, zero))));
        }
#endif
        for (; i < box.w; ++i) d[i] = Over(color, d[i]);
    }
}

// A digest of what decides a draw's pixels.
class Look {
  public:
    // The shifted copies of the running digest make the order of the values count. Equal digests
    // are taken as equal pixels, so a new property that changes what is drawn must be added to its
    // draw's look.
    Look& Add(std::uint64_t v) {
        h_ ^= v + 0x9e3779b97f4a7c15ull + (h_ << 6) + (h_ >> 2);
        return *this;
    }
    // Takes the bits of the float, so the smallest change in it counts.
    Look& Add(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return Add(std::uint64_t{bits});
    }
    // The casts through 32 unsigned bits keep a negative x or w from spreading its sign, and a
    // negative y or h from flooding the upper half.
    Look& Add(const SDL_Rect& r) {
        return Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.x)) << 32 |
                   static_cast<std::uint32_t>(r.y))
            .Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.w)) << 32 |
                 static_cast<std::uint32_t>(r.h));
    }
    Look& Add(const SDL_FRect& r) { return Add(r.x).Add(r.y).Add(r.w).Add(r.h); }
    // Colours count as the bytes they are drawn with, so a fade step too small to alter a byte
    // causes no redraw.
    Look& Add(Color c) {
        return Add(std::uint64_t{Byte(c.r)} << 24 | std::uint64_t{Byte(c.g)} << 16 |
                   std::uint64_t{Byte(c.b)} << 8 | Byte(c.a));
    }
    [[nodiscard]] std::uint64_t value() const { return h_; }

  private:
    std::uint64_t h_ = 1469598103934665603ull;
};

// The whole pixels a rectangle of fractional ones reaches, and one more on
// every side for SDL's own rounding.
SDL_Rect Around(const SDL_FRect& f, float margin = 1) {
    // Both edges round outwards. With x = 10.3, w = 5 and a margin of 1, floor(9.3) = 9 and
    // ceil(16.3) = 17, so the box is 8 wide.
    int x0 = static_cast<int>(std::floor(f.x - margin));
    int y0 = static_cast<int>(std::floor(f.y - margin));
    int x1 = static_cast<int>(std::ceil(f.x + f.w + margin));
    int y1 = static_cast<int>(std::ceil(f.y + f.h + margin));
    return {x0, y0, x1 - x0, y1 - y0};
}

// The same for the rectangle turned by `degrees` about its centre.
SDL_Rect AroundTurned(const SDL_FRect& f, double degrees) {
    double rad = degrees * std::numbers::pi / 180;
    // Absolute values make the extents hold in each quadrant. A 100 by 20 rectangle turned by 90
    // degrees gets a half width of (100 * 0 + 20 * 1) / 2 = 10 and a half height of 50.
    double c = std::fabs(std::cos(rad));
    double s = std::fabs(std::sin(rad));
    auto hw = static_cast<float>((f.w * c + f.h * s) / 2);
    auto hh = static_cast<float>((f.w * s + f.h * c) / 2);
    float cx = f.x + f.w / 2;
    float cy = f.y + f.h / 2;
    return Around({cx - hw, cy - hh, hw * 2, hh * 2}, 2);
}

// Shared edges count as inside.
bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Pixels closer than this join one rectangle: fewer, larger rectangles.
constexpr int kJoin = 8;
// Past this many rectangles they become their bounding one.
constexpr size_t kMaxRects = 16;

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target)
    : renderer_(renderer), atlas_(renderer), texts_(renderer, fonts_), target_(target) {
    SDL_RendererInfo info{};
    // A failed query counts as not software, which also turns the direct path off.
    software_ =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Direct blits bypass the renderer's scaling, so only a target of our own size and
    // pixel layout will do.
    if (!software_ || !target_ || target_->w != kWidth || target_->h != kHeight ||
        target_->format->format != SDL_PIXELFORMAT_ARGB8888) {
        // From here on a null target_ means that frames are drawn whole through SDL; Blits, Blit,
        // Paint and Draw test for it.
        target_ = nullptr;
    }
}

// Tells whether Blit can take a draw of this size: a solid picture at any size, since it becomes a
// fill, and others while a copy of that size fits the atlas. The draw methods ask beforehand, as
// they ignore Blit's own result inside Paint.
bool SdlRenderer::Blits(const TextureAtlas::Texture& tex, int w, int h) const {
    return target_ && (tex.solid || TextureAtlas::Fits(w, h));
}

// Draws a sprite straight into the target surface, past the SDL renderer. A solid picture becomes
// a filled rectangle; another is composited from a copy made at the size of `at`. False means
// nothing was drawn, for want of a target or a copy.
bool SdlRenderer::Blit(const std::string& sprite, Color color, const SDL_Rect& at,
                       const SDL_Rect& clip, bool sliced) {
    if (!target_) return false;
    SDL_Color tint{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    if (const SDL_Color* solid = atlas_.Solid(sprite)) {
        // Any size, even past the copies' limit (full-screen masks).
        auto mul = [](Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); };
        // Picture colour times tint, rounded: 128 by 128 gives (16384 + 127) / 255 = 64.
        SDL_Color c{mul(solid->r, tint.r), mul(solid->g, tint.g), mul(solid->b, tint.b),
                    mul(solid->a, tint.a)};
        // Fully clear counts as drawn, not as a failure.
        if (c.a == 0) return true;
        // Commands SDL has queued would otherwise run later and cover the fill written here.
        SDL_RenderFlush(renderer_);
        FillOver(static_cast<std::uint32_t>(c.a) << 24 | c.r << 16 | c.g << 8 | c.b, target_, at,
                 clip);
        return true;
    }
    // A steady tint is baked into the cached copy: SDL's modulating blit costs several times more.
    SDL_Surface* s = atlas_.BlitSurface(sprite, at.w, at.h, tint, sliced);
    if (!s) return false;
    // What the renderer has queued lies underneath.
    SDL_RenderFlush(renderer_);
    Composite(s, target_, at, clip,
              static_cast<std::uint32_t>(tint.a) << 24 | tint.r << 16 | tint.g << 8 | tint.b);
    return true;
}

// From a bottom-left origin to SDL's top-left corner with y down: y = 100 with a height of 50
// gives 1920 - 100 - 50 = 1770.
SDL_FRect SdlRenderer::ToSdl(const Rect& r) const {
    return {r.x, static_cast<float>(kHeight) - r.y - r.height, r.width, r.height};
}

// These settings stay on the texture until changed. Cached textures are shared between draws, so a
// draw must set them right before its copy.
void SdlRenderer::Tint(SDL_Texture* texture, Color c) {
    SDL_SetTextureColorMod(texture, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(texture, Byte(c.a));
}

void SdlRenderer::SetClip(const Rect* clip) {
    // Null means no clip. clip_ then keeps its old value, so it may be read only while clipped_ is
    // true.
    clipped_ = clip != nullptr;
    if (!clip) return;
    SDL_FRect f = ToSdl(*clip);
    clip_ = {static_cast<int>(std::floor(f.x)), static_cast<int>(std::floor(f.y)),
             static_cast<int>(std::ceil(f.w)), static_cast<int>(std::ceil(f.h))};
}

// The gate that the walks' draws pass through. The collecting walk records a mark here instead of
// drawing; the second calls `draw` once for each damaged rectangle it meets, so `draw` may run
// several times or not at all and must not change what the walk depends on. `look` covers what
// decides the pixels, `owner` and `part` identify the draw from one frame to the next, and `exact`
// promises that a smaller clip leaves the remaining pixels the same.
template <class F>
void SdlRenderer::Paint(const void* owner, int part, std::uint64_t look, const SDL_Rect& box,
                        bool exact, F&& draw) {
    const SDL_Rect screen{0, 0, kWidth, kHeight};
    SDL_Rect own = screen;
    if (clipped_ && !SDL_IntersectRect(&clip_, &screen, &own)) return;
    if (!target_) {
        // A renderer of its own draws every frame whole.
        SDL_RenderSetClipRect(renderer_, clipped_ ? &clip_ : nullptr);
        draw(own);
        return;
    }
    SDL_Rect seen{};
    if (!SDL_IntersectRect(&box, &own, &seen)) return;
    if (collecting_) {
        // The clip goes into the look, so a mask moving over a still picture counts as a change.
        // The stored box is just the part that can be seen.
        marks_.push_back({owner, part, Look().Add(look).Add(own).value(), seen, exact});
        return;
    }
    // AddDamage joins rectangles that meet, so those in the list do not overlap and a translucent
    // draw is blended once for each pixel.
    for (const SDL_Rect& d : damage_) {
        SDL_Rect clip{};
        if (!SDL_HasIntersection(&seen, &d) || !SDL_IntersectRect(&own, &d, &clip)) continue;
        SDL_RenderSetClipRect(renderer_, &clip);
        draw(clip);
    }
}

void SdlRenderer::AddDamage(const SDL_Rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    SDL_Rect grown = r;
    // A union can reach rectangles that the smaller one did not, so the search starts again after
    // a join. The erase also shifts the indices, which is why the inner loop is left at once.
    for (bool joined = true; joined;) {
        joined = false;
        // A rectangle from x 0 to 10 has a `near` from -8 to 18: one beginning at 15 in the same
        // rows is joined, one beginning at 18 is not.
        SDL_Rect near{grown.x - kJoin, grown.y - kJoin, grown.w + 2 * kJoin, grown.h + 2 * kJoin};
        for (size_t i = 0; i < damage_.size(); ++i) {
            if (!SDL_HasIntersection(&near, &damage_[i])) continue;
            SDL_UnionRect(&grown, &damage_[i], &grown);
            damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(i));
            joined = true;
            break;
        }
    }
    damage_.push_back(grown);
    if (damage_.size() <= kMaxRects) return;
    // Too many: join the two that cost the fewest extra pixels together.
    auto area = [](const SDL_Rect& a) { return long{a.w} * a.h; };
    size_t bi = 0;
    size_t bj = 1;
    // -1 means no pair yet. It cannot be mistaken for a cost, because the rectangles do not
    // overlap and a union is therefore at least as large as its two parts.
    long best = -1;
    for (size_t i = 0; i < damage_.size(); ++i) {
        for (size_t j = i + 1; j < damage_.size(); ++j) {
            SDL_Rect u{};
            SDL_UnionRect(&damage_[i], &damage_[j], &u);
            // Two 10 by 10 rectangles in a row with 20 pixels between them have a 40 by 10 union:
            // 400 - 100 - 100 = 200 extra pixels.
            long extra = area(u) - area(damage_[i]) - area(damage_[j]);
            if (best < 0 || extra < best) {
                best = extra;
                bi = i;
                bj = j;
            }
        }
    }
    SDL_Rect joined{};
    SDL_UnionRect(&damage_[bi], &damage_[bj], &joined);
    // bj is greater than bi, so erasing it first leaves bi pointing at the right entry.
    damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(bj));
    damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(bi));
    // The union may now be near others, so it goes through the joining again. The list is two
    // shorter by then, so this does not go on.
    AddDamage(joined);
}

void SdlRenderer::FindDamage(std::uint32_t background) {
    damage_.clear();
    // Without a last frame to compare with, or on a new background colour, the frame is redrawn
    // whole.
    if (!tracking_ || !valid_ || background != lastBackground_) {
        damage_.push_back({0, 0, kWidth, kHeight});
        return;
    }
    // Most frames list the same draws in the same order: compare them pairwise.
    bool sameDraws = marks_.size() == lastMarks_.size();
    for (size_t i = 0; sameDraws && i < marks_.size(); ++i) {
        sameDraws = marks_[i].owner == lastMarks_[i].owner && marks_[i].part == lastMarks_[i].part;
    }
    if (sameDraws) {
        for (size_t i = 0; i < marks_.size(); ++i) {
            const Mark& m = marks_[i];
            const Mark& was = lastMarks_[i];
            if (was.look != m.look || !SDL_RectEquals(&was.box, &m.box)) {
                // The old box is redrawn to uncover what lay beneath it, the new one to show the
                // draw in its new state.
                AddDamage(was.box);
                AddDamage(m.box);
            }
        }
    } else {
        MatchDraws();
    }
    // Comes last because it needs the finished list and may still enlarge it.
    GrowAroundInexactDraws();
}

// Compares frames whose lists of draws differ, finding a draw's old mark by owner and part. New,
// changed, reordered and vanished draws damage their boxes; the rest cost a lookup.
void SdlRenderer::MatchDraws() {
    struct Key {
        const void* owner;
        int part;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>{}(k.owner) ^ static_cast<size_t>(k.part) * 0x9e3779b9u;
        }
    };
    std::unordered_map<Key, size_t, KeyHash> before;
    before.reserve(lastMarks_.size());
    for (size_t i = 0; i < lastMarks_.size(); ++i) {
        // Of several marks with the same key the first is stored. The others are never matched, so
        // the last loop damages their boxes as if they had vanished.
        before.emplace(Key{lastMarks_[i].owner, lastMarks_[i].part}, i);
    }
    std::vector<bool> kept(lastMarks_.size(), false);
    // Unchanged draws must also keep their order: one drawn before another it
    // used to follow is redrawn, which covers where the two overlap.
    size_t latest = 0;
    bool any = false;
    for (const Mark& m : marks_) {
        auto it = before.find(Key{m.owner, m.part});
        // Either new in this frame or a repeat of a key that is already matched; both are treated
        // as new.
        if (it == before.end() || kept[it->second]) {
            AddDamage(m.box);
            continue;
        }
        const Mark& was = lastMarks_[it->second];
        kept[it->second] = true;
        if (was.look != m.look || !SDL_RectEquals(&was.box, &m.box)) {
            AddDamage(was.box);
            AddDamage(m.box);
            continue;
        }
        // `latest` is the highest old position among the unchanged draws so far. If A, B, C
        // becomes C, A, B, then C sets it to 2, and A at 0 and B at 1 are redrawn.
        if (any && it->second < latest) AddDamage(m.box);
        latest = std::max(latest, it->second);
        any = true;
    }
    for (size_t i = 0; i < lastMarks_.size(); ++i) {
        if (!kept[i]) AddDamage(lastMarks_[i].box);
    }
}

// Widens the damage until each inexact draw it touches lies wholly inside one rectangle. A widened
// rectangle may touch further draws, so the passes repeat until one adds nothing; the damage can
// only grow, up to the screen, so they end.
void SdlRenderer::GrowAroundInexactDraws() {
    // A draw whose pixels depend on the clip is never cut.
    for (bool grown = true; grown && !damage_.empty();) {
        grown = false;
        for (const Mark& m : marks_) {
            if (m.exact) continue;
            bool meets = false;
            bool within = false;
            for (const SDL_Rect& d : damage_) {
                if (!SDL_HasIntersection(&m.box, &d)) continue;
                meets = true;
                within = within || Inside(m.box, d);
            }
            if (meets && !within) {
                AddDamage(m.box);
                grown = true;
            }
        }
    }
}

// Sorts a component into the kinds the walks handle, running the casts once for a type and
// remembering the answer in kinds_, also when it is Other.
SdlRenderer::Kind SdlRenderer::KindOf(const Component& c) {
    const std::type_info* type = &typeid(c);
    // Open addressing over the type's address: a few dozen types, every component every frame.
    std::size_t at = (reinterpret_cast<std::uintptr_t>(type) >> 4) * 0x9e3779b97f4a7c15ull >> 56;
    // The top eight bits of the product give a start between 0 and 255, wrapped to the table's
    // size; the search goes on slot by slot from there.
    for (std::size_t n = 0; n < kinds_.size(); ++n) {
        KindSlot& slot = kinds_[(at + n) % kinds_.size()];
        if (slot.type == type) return slot.kind;
        // Taken by another type, so try the next slot. An empty slot ends the search: had this
        // type been stored, it would have been met by now.
        if (slot.type) continue;
        Kind k = Kind::Other;
        // The casts accept derived classes too, which is what allows DrawUi to use static_cast on
        // the result.
        if (dynamic_cast<const SpriteRenderer*>(&c)) k = Kind::Sprite;
        if (dynamic_cast<const Image*>(&c)) k = Kind::Image;
        if (dynamic_cast<const Text*>(&c)) k = Kind::Text;
        slot = {type, k};
        return k;
    }
    // More types than slots: ask every time.
    if (dynamic_cast<const SpriteRenderer*>(&c)) return Kind::Sprite;
    if (dynamic_cast<const Image*>(&c)) return Kind::Image;
    if (dynamic_cast<const Text*>(&c)) return Kind::Text;
    return Kind::Other;
}

// The world comes first and the canvases lie over it. Both walks of a frame run through here,
// which keeps their draws and order the same.
void SdlRenderer::Walk(bool world, double realtime) {
    // World sprites have no clip, and the last element of the walk before may have left one set.
    clipped_ = false;
    if (world) DrawWorld();
    DrawUi(realtime);
}

void SdlRenderer::Draw(Engine& engine) {
    Camera* cam = Camera::main();
    // Without a main camera the background is black and the world is left out; the canvases are
    // still drawn.
    Color bg = cam ? UiLook::Surface(cam->backgroundColor) : Color::black();
    double realtime = engine.time().realtime;
    fitter_.BeginFrame();
    if (!target_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
        SDL_RenderClear(renderer_);
        Walk(cam != nullptr, realtime);
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    std::uint32_t background =
        0xFF000000u | std::uint32_t{Byte(bg.r)} << 16 | std::uint32_t{Byte(bg.g)} << 8 | Byte(bg.b);
    marks_.clear();
    // While this is set Paint stores marks and draws nothing, so the target still shows the last
    // frame.
    collecting_ = true;
    Walk(cam != nullptr, realtime);
    collecting_ = false;
    FindDamage(background);
    // With no damage the target already holds the right picture, and the second walk is skipped.
    if (!damage_.empty()) {
        // The fills write to the surface directly, so what SDL has queued must land before them.
        SDL_RenderFlush(renderer_);
        for (const SDL_Rect& d : damage_) FillRect(target_, d, background);
        Walk(cam != nullptr, realtime);
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    // This frame's marks become the next one's comparison. The swap lets the two lists reuse their
    // memory.
    std::swap(marks_, lastMarks_);
    lastBackground_ = background;
    valid_ = true;
}

// Needs a main camera; Walk calls this just when there is one.
void SdlRenderer::DrawWorld() {
    Camera* cam = Camera::main();
    float upp = cam->UnitsPerPixel();
    // The sizes below are divided by this value.
    if (upp <= 0) return;
    struct Item {
        SpriteRenderer* r;
        float z;
    };
    std::vector<Item> items;
    Engine::Current().ForEachComponent<SpriteRenderer>([&](SpriteRenderer& r) {
        if (r.isActiveAndEnabled() && !r.sprite.empty() && r.color.a > 0) {
            items.push_back({&r, r.transform()->position().z});
        }
    });
    // Lower sorting orders are drawn first, and within one order the greater z, which so lies
    // behind. Full ties keep the order in which the engine listed them, because the sort is
    // stable.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
        return a.z > b.z;
    });
    for (const Item& it : items) {
        const SpriteRenderer& r = *it.r;
        const Color color = UiLook::WorldSurface(r.color);
        const std::string& name = r.sprite.name;
        const TextureAtlas::Texture& tex = atlas_.Get(name);
        if (!tex.texture) continue;
        Vector3 pos = r.transform()->position();
        Vector3 scale = r.transform()->lossyScale();
        Vector3 screen = cam->WorldToScreenPoint(pos);
        // World units to pixels: a size of 2 at scale 1.5 with 0.01 units per pixel is 300 pixels.
        // The sign of the scale is left for the mirroring below.
        float w = r.sprite.size.x * std::fabs(scale.x) / upp;
        float h = r.sprite.size.y * std::fabs(scale.y) / upp;
        if (w <= 0 || h <= 0) continue;
        SDL_FRect dst{screen.x - w / 2, static_cast<float>(kHeight) - screen.y - h / 2, w, h};
        // A turned sprite's corners reach past its upright box, so it is skipped only when that
        // box is off screen by more than its longer side.
        float reach = std::max(w, h);
        if (dst.x > kWidth + reach || dst.y > kHeight + reach || dst.x + w < -reach ||
            dst.y + h < -reach) {
            continue;
        }
        // A negative scale mirrors just as flipX does, so the two together cancel out.
        bool fx = r.flipX != (scale.x < 0);
        bool fy = r.flipY != (scale.y < 0);
        float angle = std::fmod(r.transform()->eulerAngles().z, 360.f);
        // A round picture drawn square looks the same turned or mirrored; stretched, only mirrored.
        if (tex.round) {
            // Half a turn leaves a stretched round picture unchanged too: 180 degrees is dropped,
            // 90 is kept.
            if (std::fabs(w - h) < 0.5f || std::fmod(angle, 180.f) == 0) angle = 0;
            fx = fy = false;
        }
        // The place goes in unrounded, so a move by a fraction of a pixel also counts as a change.
        std::uint64_t look = Look()
                                 .Add(std::uint64_t{tex.nameHash})
                                 .Add(tex.version)
                                 .Add(color)
                                 .Add(dst)
                                 .Add(angle)
                                 .Add(std::uint64_t{fx} << 1 | std::uint64_t{fy})
                                 .value();
        SDL_Texture* t = tex.texture;
        if (software_) {
            // Draw a copy of the exact size: the software renderer scales slowly.
            SDL_Rect px{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)),
                        static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
            // Upright sprites are composited in whole pixels past the renderer. That makes them
            // exact, so damage may cut through them.
            if (angle == 0 && !fx && !fy && Blits(tex, px.w, px.h)) {
                Paint(&r, 0, look, px, true,
                      [&](const SDL_Rect& clip) { Blit(name, color, px, clip); });
                continue;
            }
            // Turned, mirrored or too large sprites still go through SDL, from a copy of the drawn
            // size if the atlas gives one; dst then moves to the rounded place.
            if (SDL_Texture* sized = atlas_.Sized(name, px.w, px.h)) {
                t = sized;
                dst = {static_cast<float>(px.x), static_cast<float>(px.y), static_cast<float>(px.w),
                       static_cast<float>(px.h)};
            }
        }
        // Paint runs the lambda before it returns, so capturing the loop's locals by reference
        // holds. The draw is not exact, so its box is redrawn whole.
        Paint(&r, 0, look, AroundTurned(dst, angle), false, [&](const SDL_Rect&) {
            Tint(t, color);
            if (angle == 0 && !fx && !fy) {
                SDL_RenderCopyF(renderer_, t, nullptr, &dst);
            } else {
                int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
                // World angles turn counter-clockwise with y up; SDL's turn clockwise with y down.
                SDL_RenderCopyExF(renderer_, t, nullptr, &dst, -angle, nullptr,
                                  static_cast<SDL_RendererFlip>(flip));
            }
        });
    }
}

// Draws images and texts in the order VisitAll gives, which decides what lies on top. The clip is
// set once for an object, and only if it has something to draw.
void SdlRenderer::DrawUi(double realtime) {
    Canvas::VisitAll([&](GameObject& go, const Rect* clip) {
        bool clipped = false;
        for (const auto& c : go.components()) {
            Kind kind = KindOf(*c);
            if (kind != Kind::Image && kind != Kind::Text) continue;
            if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
            auto* image = kind == Kind::Image ? static_cast<const Image*>(c.get()) : nullptr;
            auto* text = kind == Kind::Text ? static_cast<const Text*>(c.get()) : nullptr;
            if (!clipped) {
                SetClip(clip);
                clipped = true;
            }
            if (image) DrawImage(*image);
            if (text) {
                const InputField* field = nullptr;
                if (const Transform* p = go.transform()->parent()) {
                    auto* f = p->gameObject()->GetComponent<InputField>();
                    // The caret and selection go to the text that the focused field names as its
                    // own; another text under the same field, such as a hint, gets neither.
                    if (f && f->isFocused() && f->textComponent.get() == text) field = f;
                }
                DrawText(*text, field, realtime);
            }
        }
    });
}

// Chooses by the image's type between a radial fill, a straight fill, nine slices and the whole
// picture. Each way ends in a single Paint with part 0, so an image leaves at most one mark.
void SdlRenderer::DrawImage(const Image& image) {
    Color color = image.themedColor();
    if (color.a <= 0) return;
    Rect rect = image.CanvasRect();
    if (rect.width <= 0 || rect.height <= 0) return;
    static const std::string kWhite = "white";
    // An image without a sprite is drawn from the picture named white, coloured by the tint.
    const std::string& name = image.sprite.empty() ? kWhite : image.sprite.name;
    if (image.themed) color = UiLook::Icon(name, image.color, color);
    const TextureAtlas::Texture& tex = atlas_.Get(name);
    if (!tex.texture) return;
    SDL_Texture* t = tex.texture;
    float tw = static_cast<float>(tex.width);
    float th = static_cast<float>(tex.height);
    Look look;
    // Built before the branches from the untouched rectangle and settings, so the same look serves
    // each of them.
    look.Add(std::uint64_t{tex.nameHash})
        .Add(tex.version)
        .Add(color)
        .Add(ToSdl(rect))
        .Add(std::uint64_t{static_cast<std::uint32_t>(image.type)} << 8 |
             static_cast<std::uint32_t>(image.fillMethod))
        .Add(image.fillAmount())
        .Add(std::uint64_t{static_cast<std::uint32_t>(image.fillOrigin)} << 2 |
             std::uint64_t{image.fillClockwise} << 1 | std::uint64_t{image.preserveAspect});

    if (image.type == Image::Type::Filled && image.fillMethod == Image::FillMethod::Radial360) {
        float fill = image.fillAmount();
        // An empty fill leaves no mark, so a ring that was there in the last frame is found
        // missing and its box redrawn.
        if (fill <= 0) return;
        // The software renderer samples the nearest texel: a small picture
        // spread over a large ring would show its pixels as stairs along the
        // arc. A copy of the drawn size keeps the edges as smooth as the
        // picture drawn whole.
        if (software_) {
            const int pw = static_cast<int>(std::lround(rect.width));
            const int ph = static_cast<int>(std::lround(rect.height));
            if (SDL_Texture* sized = atlas_.Sized(name, pw, ph)) t = sized;
        }
        Paint(&image, 0, look.value(), Around(ToSdl(rect)), false, [&](const SDL_Rect&) {
            // The colour travels in the vertices here, so a tint left on the shared texture by
            // another draw has to be reset.
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
            Vector2 c = rect.center();
            float hw = rect.width / 2;
            float hh = rect.height / 2;
            // Degrees with y up, by fillOrigin: 0 starts at the bottom, 1 at the right, 2 at the
            // top, 3 at the left.
            static constexpr float kStart[] = {-90, 0, 90, 180};
            float start = kStart[std::clamp(image.fillOrigin, 0, 3)];
            float dir = image.fillClockwise ? -1.f : 1.f;
            SDL_Color vc{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
            auto vertex = [&](Vector2 p) {
                SDL_Vertex v;
                v.position = {p.x, static_cast<float>(kHeight) - p.y};
                v.color = vc;
                // Texture rows run downwards while p.y runs upwards, hence the 1 minus.
                v.tex_coord = {(p.x - rect.x) / rect.width, 1 - (p.y - rect.y) / rect.height};
                return v;
            };
            std::vector<SDL_Vertex> verts{vertex(c)};
            // About one step for two degrees: a fill of 0.25 gives 45 steps over 90 degrees, and a
            // very small fill still gets two.
            int steps = std::max(2, static_cast<int>(std::ceil(fill * 180)));
            for (int i = 0; i <= steps; ++i) {
                // With origin 2, clockwise and a fill of 0.25, the angle runs from 90 down to 0:
                // the quarter from the top to the right.
                float deg =
                    start + dir * 360 * fill * static_cast<float>(i) / static_cast<float>(steps);
                float rad = deg * std::numbers::pi_v<float> / 180;
                float dx = std::cos(rad);
                float dy = std::sin(rad);
                // Out along the ray to the rectangle's edge.
                float k = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                                   std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
                // k is the distance to the side the ray meets first. In a 100 by 100 rectangle at
                // 45 degrees it is 50 / 0.707 = 70.7, the corner. The 1e9 serves for a ray that
                // runs parallel to a pair of sides, where the division would be by nearly zero.
                verts.push_back(vertex({c.x + dx * k, c.y + dy * k}));
            }
            std::vector<int> idx;
            // A fan around vertex 0, the centre: triangles (0, 1, 2), (0, 2, 3) and so on.
            for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) {
                idx.insert(idx.end(), {0, i, i + 1});
            }
            SDL_RenderGeometry(renderer_, t, verts.data(), static_cast<int>(verts.size()),
                               idx.data(), static_cast<int>(idx.size()));
        });
        return;
    }

    if (image.type == Image::Type::Filled) {
        float f = image.fillAmount();
        if (f <= 0) return;
        SDL_FRect dst = ToSdl(rect);
        SDL_Rect src{0, 0, tex.width, tex.height};
        bool horizontal = image.fillMethod == Image::FillMethod::Horizontal;
        bool fromEnd = image.fillOrigin == 1;
        if (horizontal) {
            // Source and destination are cut by the same fraction, so the picture is uncovered
            // rather than squeezed. A 200 texel picture at 0.25 shows 50 texels, from column 150
            // when filled from the end. At least one texel is kept, as a tiny fill would round to
            // none.
            src.w = std::max(1, static_cast<int>(std::lround(tw * f)));
            if (fromEnd) src.x = tex.width - src.w;
            float w = dst.w * f;
            if (fromEnd) dst.x += dst.w - w;
            dst.w = w;
        } else {
            // Vertical origin 0 is the bottom, which is the end of the texture rows.
            src.h = std::max(1, static_cast<int>(std::lround(th * f)));
            if (!fromEnd) src.y = tex.height - src.h;
            float h = dst.h * f;
            if (!fromEnd) dst.y += dst.h - h;
            dst.h = h;
        }
        Paint(&image, 0, look.value(), Around(dst), false, [&](const SDL_Rect&) {
            Tint(t, color);
            SDL_RenderCopyF(renderer_, t, &src, &dst);
        });
        return;
    }
    // A sliced picture without a border goes on to the plain drawing below.
    if (image.type == Image::Type::Sliced && tex.border > 0) {
        SDL_FRect d = ToSdl(rect);
        if (software_) {
            // The nine pieces put together once per size, then blitted whole.
            int x0 = static_cast<int>(std::lround(d.x));
            int y0 = static_cast<int>(std::lround(d.y));
            // The size comes from the two rounded edges, so neighbours sharing an edge meet
            // without a gap: x = 10.4 and width 20.2 cover 10 to 31, 21 pixels.
            SDL_Rect px{x0, y0, static_cast<int>(std::lround(d.x + d.w)) - x0,
                        static_cast<int>(std::lround(d.y + d.h)) - y0};
            if (px.w > 0 && px.h > 0 && Blits(tex, px.w, px.h)) {
                Paint(&image, 0, look.value(), px, true,
                      [&](const SDL_Rect& clip) { Blit(name, color, px, clip, true); });
                return;
            }
        }
        Paint(&image, 0, look.value(), Around(d), false, [&](const SDL_Rect&) {
            Tint(t, color);
            int b = tex.border;
            // Corners shrink once two borders no longer fit: a border of 20 in a rectangle 30 wide
            // is drawn 15 wide.
            float db = std::min({static_cast<float>(b), d.w / 2, d.h / 2});
            int sx[] = {0, b, tex.width - b, tex.width};
            int sy[] = {0, b, tex.height - b, tex.height};
            // Every cut rounded once to a whole pixel and shared by the pieces on
            // both sides of it: fractional pieces, each rounded on its own, leave
            // a line of background between them.
            auto cut = [](float v) { return static_cast<int>(std::lround(v)); };
            int dx[] = {cut(d.x), cut(d.x + db), cut(d.x + d.w - db), cut(d.x + d.w)};
            int dy[] = {cut(d.y), cut(d.y + db), cut(d.y + d.h - db), cut(d.y + d.h)};
            for (int row = 0; row < 3; ++row) {
                for (int col = 0; col < 3; ++col) {
                    SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
                    SDL_Rect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
                    // Pieces between the corners vanish when the borders take up the full size.
                    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
                    SDL_RenderCopy(renderer_, t, &src, &dst);
                }
            }
        });
        return;
    }
    if (image.preserveAspect && tw > 0 && th > 0) {
        // The smaller ratio keeps the picture within the rectangle: 200 by 100 in 100 by 100 gives
        // k = 0.5, so 100 by 50, centred.
        float k = std::min(rect.width / tw, rect.height / th);
        Vector2 c = rect.center();
        rect = {c.x - tw * k / 2, c.y - th * k / 2, tw * k, th * k};
    }
    SDL_FRect dst = ToSdl(rect);
    if (software_) {
        SDL_Rect px{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)),
                    static_cast<int>(std::lround(dst.w)), static_cast<int>(std::lround(dst.h))};
        if (Blits(tex, px.w, px.h)) {
            Paint(&image, 0, look.value(), px, true,
                  [&](const SDL_Rect& clip) { Blit(name, color, px, clip); });
            return;
        }
        if (SDL_Texture* sized = atlas_.Sized(name, px.w, px.h)) {
            // The same size as the picture: copied, not scaled.
            Paint(&image, 0, look.value(), px, true, [&](const SDL_Rect&) {
                Tint(sized, color);
                SDL_RenderCopy(renderer_, sized, nullptr, &px);
            });
            return;
        }
    }
    // Hardware renderers end up here, and software ones when neither copy was to be had. SDL
    // scales while copying, so the draw is not exact.
    Paint(&image, 0, look.value(), Around(dst), false, [&](const SDL_Rect&) {
        Tint(t, color);
        SDL_RenderCopyF(renderer_, t, nullptr, &dst);
    });
}

// Draws a text as one cached texture, then the selection and the caret of a focused field. They
// are parts 0, 2 and 1 of the same owner, so a blink of the caret marks its own small box as
// changed and not the text's.
void SdlRenderer::DrawText(const Text& text, const InputField* caretOf, double realtime) {
    Color color = text.drawColor();
    if (color.a <= 0) return;
    Rect layout;
    CanvasFrame frame;
    // Places are worked out in the layout's own space; frame.Apply takes the finished rectangles
    // to the canvas.
    CanvasFrame::Resolve(text.gameObject(), layout, frame);
    float ha = HorizontalFraction(text.alignment);
    float va = VerticalFraction(text.alignment);
    float x = layout.x;
    float width = 0;
    const int fontSize = fitter_.SizeFor(text, layout.width, layout.height);
    const Color ink = text.themed ? UiLook::TextColor(text.color) : text.color;
    // The tinted colour is for the caret. The text's texture is fetched with `ink` and takes just
    // the alpha from here.
    color = {ink.r * text.stateTint().r, ink.g * text.stateTint().g, ink.b * text.stateTint().b,
             color.a};
    float lineHeight = static_cast<float>(texts_.LineHeight(fontSize, text.bold));
    float top = layout.y + layout.height;
    if (!text.text.empty()) {
        TextCache::Rendered r = texts_.Get(text, text.text, text.wrap ? layout.width : 0,
                                           layout.width, layout.height, {fontSize, ink});
        if (r.texture) {
            width = static_cast<float>(r.width);
            auto h = static_cast<float>(r.height);
            // The free space is shared out by the alignment's fraction: 100 pixels of text in a
            // layout of 300 at 0.5 begin 100 in.
            x = layout.x + (layout.width - width) * ha;
            float y = layout.y + (layout.height - h) * va;
            // Kept for the selection and the caret, which are placed down from the first line's
            // top.
            top = y + h;
            // Only part of the layout may be in the texture (rows counted down from its top).
            Rect part{x + static_cast<float>(r.x), top - static_cast<float>(r.y + r.h),
                      static_cast<float>(r.w), static_cast<float>(r.h)};
            Rect canvas = frame.Apply(part);
            SDL_FRect dst = ToSdl(canvas);
            // SDL copies a texture drawn at its own size pixel for pixel, clipped or not.
            bool copied = static_cast<int>(dst.w) == r.w && static_cast<int>(dst.h) == r.h;
            std::uint64_t look =
                Look().Add(r.look).Add(std::uint64_t{Byte(color.a)}).Add(dst).value();
            Paint(&text, 0, look, Around(dst), copied, [&](const SDL_Rect&) {
                SDL_SetTextureColorMod(r.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(r.texture, Byte(color.a));
                SDL_RenderCopyF(renderer_, r.texture, nullptr, &dst);
            });
        }
    } else {
        // Where an empty line would sit, so that the caret of an empty field has a place.
        x = layout.x + layout.width * ha;
        top = layout.y + (layout.height - lineHeight) * va + lineHeight;
    }
    // The selection of a focused field, under a light wash.
    if (caretOf && caretOf->selectionStart() < caretOf->selectionEnd()) {
        std::u32string shown = Utf8::Decode(caretOf->displayText());
        const int n = static_cast<int>(shown.size());
        // Positions index the decoded characters, not bytes, and are held within the displayed
        // text so that substr stays in range.
        const int from = std::clamp(caretOf->selectionStart(), 0, n);
        const int to = std::clamp(caretOf->selectionEnd(), 0, n);
        // The x of a position is the text's start plus the measured width of what comes before it.
        auto at = [&](int i) {
            return x + texts_.Measure(Utf8::Encode(shown.substr(0, static_cast<size_t>(i))),
                                      fontSize, text.bold);
        };
        const float x0 = at(from);
        const float x1 = at(to);
        Rect wash = frame.Apply(Rect{x0, top - lineHeight, x1 - x0, lineHeight});
        SDL_FRect dst = ToSdl(wash);
        Paint(&text, 2, Look().Add(dst).value(), Around(dst), true, [&](const SDL_Rect&) {
            // Drawn after the text, so it has to blend: 0x70 is 112 of 255, and the letters stay
            // readable through it.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, 0x4A, 0x78, 0xD0, 0x70);
            SDL_RenderFillRectF(renderer_, &dst);
        });
    }
    // A blinking caret in a focused field (half a second on, half off).
    if (caretOf && std::fmod(realtime, 1.0) < 0.5) {
        std::u32string shown = Utf8::Decode(caretOf->displayText());
        // Clamped like the selection; a position at the end puts the caret after the last
        // character.
        int at = std::clamp(caretOf->caretPosition(), 0, static_cast<int>(shown.size()));
        float cx = x + texts_.Measure(Utf8::Encode(shown.substr(0, static_cast<size_t>(at))),
                                      fontSize, text.bold);
        // Leaves a twentieth of the line free above and below: for a line of 40 it runs from top -
        // 38 to top - 2.
        Rect caret = frame.Apply(Rect{cx, top - lineHeight * 0.95f, 3, lineHeight * 0.9f});
        SDL_FRect dst = ToSdl(caret);
        Paint(&text, 1, Look().Add(color).Add(dst).value(), Around(dst), true,
              [&](const SDL_Rect&) {
                  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                  SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b),
                                         Byte(color.a));
                  SDL_RenderFillRectF(renderer_, &dst);
              });
    }
}

}  // namespace engine
