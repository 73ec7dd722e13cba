/*
 * Letterboxes a frame into a window surface with bilinear filtering on packed 32-bit pixels. Fit
 * places the viewport and works out one tap for each of its columns and rows. Reach searches those
 * taps to turn a changed frame rectangle into window pixels, and Scale reads the same taps to
 * write them, so the two agree on which pixels depend on which. Fit has to run first, and again
 * whenever the frame or window size changes.
 */
#include "base/engine/sdl/WindowScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The first and one past the last index whose tap reads any of [from, to).
template <class Taps>
void Span(const Taps& taps, int from, int to, int& first, int& last) {
    // Equal bounds stand for "nothing reads it". Taps are in ascending order, so the hits form one
    // unbroken run that two indices can describe.
    first = 0;
    last = 0;
    bool any = false;
    for (int i = 0; i < static_cast<int>(taps.size()); ++i) {
        const auto& t = taps[static_cast<size_t>(i)];
        int reads = t.weight > 0 ? t.at + 1 : t.at;
        if (reads < from || t.at >= to) continue;
        if (!any) first = i;
        any = true;
        last = i + 1;
    }
}

// Two channels of two packed pixels (0x00FF00FF lanes) mixed by `w` of 256.
inline std::uint32_t MixLanes(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    // The lanes lie 16 bits apart and the two weights add up to 256, so a lane peaks at 255 * 256
    // = 65280 and cannot carry into its neighbour.
    return ((a * (256 - w) + b * w) >> 8) & 0x00FF00FFu;
}

inline std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    return MixLanes(a & 0x00FF00FFu, b & 0x00FF00FFu, w) |
           MixLanes(a >> 8 & 0x00FF00FFu, b >> 8 & 0x00FF00FFu, w) << 8;
}

}  // namespace

std::vector<WindowScaler::Tap> WindowScaler::Taps(int frame, int out) {
    std::vector<Tap> taps(static_cast<size_t>(std::max(out, 0)));
    if (frame <= 0 || out <= 0) return taps;
    double step = static_cast<double>(frame) / out;
    // With frame 4 and out 8 the step is 0.5. Window pixel 1 is centred at 1.5 * 0.5 - 0.5 = 0.25,
    // which gives the tap {0, 64}: three quarters of frame pixel 0 and one quarter of pixel 1.
    for (int i = 0; i < out; ++i) {
        // The centre of the window pixel, in frame pixels, between two pixel centres.
        double at = (i + 0.5) * step - 0.5;
        Tap& t = taps[static_cast<size_t>(i)];
        // Centres at or beyond the outermost frame pixels take that pixel alone, so a tap with a
        // weight always has a second pixel inside the frame.
        if (at <= 0 || frame == 1) {
            t = {0, 0};
        } else if (at >= frame - 1) {
            t = {frame - 1, 0};
        } else {
            int first = static_cast<int>(std::floor(at));
            auto w = static_cast<std::uint32_t>(std::lround((at - first) * 256));
            // A fraction that rounds up to 256 is the next pixel whole, so it is stored as that
            // pixel with weight 0.
            t = w >= 256 ? Tap{first + 1, 0} : Tap{first, w};
        }
    }
    return taps;
}

void WindowScaler::Fit(int frameW, int frameH, int w, int h) {
    frameW_ = frameW;
    frameH_ = frameH;
    outW_ = w;
    outH_ = h;
    viewport_ = {0, 0, w, h};
    if (frameW <= 0 || frameH <= 0 || w <= 0 || h <= 0) {
        // An empty viewport yields empty tap lists, so Reach returns an empty rectangle and Scale
        // draws nothing.
        viewport_ = {};
    } else {
        // SDL's logical size, in its own float arithmetic, so the pointer lands where it shows.
        float want = static_cast<float>(frameW) / static_cast<float>(frameH);
        float real = static_cast<float>(w) / static_cast<float>(h);
        if (std::fabs(want - real) >= 0.0001f) {
            if (want > real) {
                float scale = static_cast<float>(w) / static_cast<float>(frameW);
                viewport_.h = static_cast<int>(std::floor(static_cast<float>(frameH) * scale));
                viewport_.y = (h - viewport_.h) / 2;
            } else {
                // A 90 × 160 frame in a 200 × 200 window scales by 1.25: the width is floor(112.5)
                // = 112 and the left bar is (200 - 112) / 2 = 44.
                float scale = static_cast<float>(h) / static_cast<float>(frameH);
                viewport_.w = static_cast<int>(std::floor(static_cast<float>(frameW) * scale));
                viewport_.x = (w - viewport_.w) / 2;
            }
        }
    }
    columns_ = Taps(frameW, viewport_.w);
    rows_ = Taps(frameH, viewport_.h);
}

SDL_Rect WindowScaler::Reach(const SDL_Rect& r) const {
    int x0 = 0;
    int x1 = 0;
    int y0 = 0;
    int y1 = 0;
    Span(columns_, r.x, r.x + r.w, x0, x1);
    Span(rows_, r.y, r.y + r.h, y0, y1);
    if (x1 <= x0 || y1 <= y0) return {};
    return {viewport_.x + x0, viewport_.y + y0, x1 - x0, y1 - y0};
}

bool WindowScaler::Writes(const SDL_Surface* window) {
    if (!window || !window->format || window->format->BytesPerPixel != 4) return false;
    const SDL_PixelFormat* f = window->format;
    // The alpha mask is left out of the test because Scale sets the top byte to 0xFF whatever it
    // means.
    return f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u && f->Bmask == 0x000000FFu;
}

void WindowScaler::Scale(const SDL_Surface* frame, SDL_Surface* window,
                         const SDL_Rect& windowRect) const {
    SDL_Rect box{};
    if (!SDL_IntersectRect(&windowRect, &viewport_, &box)) return;
    // The taps hold indices for the fitted sizes only; with other surfaces they could point
    // outside the pixels.
    if (frame->w != frameW_ || frame->h != frameH_ || window->w != outW_ || window->h != outH_) {
        return;
    }
    const auto* src = static_cast<const std::uint8_t*>(frame->pixels);
    auto* dst = static_cast<std::uint8_t*>(window->pixels);
    for (int y = box.y; y < box.y + box.h; ++y) {
        const Tap& ty = rows_[static_cast<size_t>(y - viewport_.y)];
        const auto* top = reinterpret_cast<const std::uint32_t*>(
            src + static_cast<std::ptrdiff_t>(ty.at) * frame->pitch);
        // With weight 0 the row may be the frame's last, so the same row is read twice instead of
        // one past the end.
        const auto* below = ty.weight > 0
                                ? reinterpret_cast<const std::uint32_t*>(
                                      reinterpret_cast<const std::uint8_t*>(top) + frame->pitch)
                                : top;
        auto* out =
            reinterpret_cast<std::uint32_t*>(dst + static_cast<std::ptrdiff_t>(y) * window->pitch);
        for (int x = box.x; x < box.x + box.w; ++x) {
            const Tap& tx = columns_[static_cast<size_t>(x - viewport_.x)];
            int right = tx.weight > 0 ? tx.at + 1 : tx.at;
            std::uint32_t upper = Mix(top[tx.at], top[right], tx.weight);
            std::uint32_t lower = Mix(below[tx.at], below[right], tx.weight);
            out[x] = Mix(upper, lower, ty.weight) | 0xFF000000u;
        }
    }
}

}  // namespace engine
