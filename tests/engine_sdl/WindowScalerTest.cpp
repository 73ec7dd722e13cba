/*
 * Checks that scaling a frame into a window piece by piece leaves the same pixels as scaling it in
 * one go. The scaler is first fitted to a frame and a window size, which settles its viewport;
 * Reach then turns a changed frame rectangle into the window rectangle to redraw, and Scale fills
 * that rectangle. Pixels are compared bit for bit, so a rounding difference in one channel is
 * enough to fail. A second test pins exact colours.
 */
#include "base/engine/sdl/WindowScaler.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>

namespace {

using engine::WindowScaler;

struct Surface {
    SDL_Surface* s;
    Surface(int w, int h)
        : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {}
    ~Surface() { SDL_FreeSurface(s); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    // Steps down by pitch, in bytes, because SDL may pad a row beyond w * 4. There is no bounds
    // check, so x and y must lie inside the surface.
    std::uint32_t& at(int x, int y) const {
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * s->pitch)[x];
    }
    void Noise(std::mt19937& rng, const SDL_Rect& r) const {
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) at(x, y) = rng() | 0xFF000000u;
        }
    }
    // Goes row by row so that padding past the width does not count. It reads o at this surface's
    // size, so both must be equally large.
    [[nodiscard]] bool Same(const Surface& o) const {
        for (int y = 0; y < s->h; ++y) {
            if (std::memcmp(&at(0, y), &o.at(0, y), static_cast<size_t>(s->w) * 4) != 0) {
                return false;
            }
        }
        return true;
    }
};

// A frame whose rectangles change one after another, brought into the window
// rectangle by rectangle, must leave the window as scaling the whole frame
// does: down, up, in bars either way, at sizes that do not divide evenly.
TEST(WindowScaler, ScalingWhatChangedGivesTheWindowTheWholeFrameScaled) {
    constexpr int kW = 108;
    constexpr int kH = 192;
    // 54 x 96 is exactly half the frame; 300 x 200 is limited by its height and gets bars at the
    // sides, 37 x 300 by its width and gets them above and below.
    const struct {
        int w, h;
    } windows[] = {{54, 96}, {41, 72}, {43, 70}, {140, 249}, {300, 200}, {108, 192}, {37, 300}};
    const SDL_Rect changes[] = {{0, 0, 1, 1},     {50, 90, 9, 13}, {107, 191, 1, 1},
                                {0, 100, 108, 4}, {33, 0, 2, 192}, {70, 150, 30, 41}};
    std::mt19937 rng(7);
    for (const auto& size : windows) {
        SCOPED_TRACE(testing::Message() << size.w << " x " << size.h);
        Surface frame(kW, kH);
        frame.Noise(rng, {0, 0, kW, kH});
        WindowScaler scaler;
        scaler.Fit(kW, kH, size.w, size.h);
        const SDL_Rect& v = scaler.viewport();
        EXPECT_TRUE(v.w == size.w || v.h == size.h) << "the frame fills one way";
        EXPECT_LE(v.x + v.w, size.w);
        EXPECT_LE(v.y + v.h, size.h);
        Surface kept(size.w, size.h);
        // From here on kept receives only the reached pieces, so a pixel missed in one round still
        // shows in the later ones.
        scaler.Scale(frame.s, kept.s, v);
        for (const SDL_Rect& c : changes) {
            frame.Noise(rng, c);
            // Even one changed frame pixel must reach at least one window pixel, also when nearly
            // three shrink into one.
            SDL_Rect reach = scaler.Reach(c);
            ASSERT_GT(reach.w, 0);
            ASSERT_GT(reach.h, 0);
            scaler.Scale(frame.s, kept.s, reach);
            Surface whole(size.w, size.h);
            scaler.Scale(frame.s, whole.s, v);
            ASSERT_TRUE(kept.Same(whole)) << "after the change at " << c.x << "," << c.y;
        }
    }
}

// At half the size each window pixel is the mean of four frame pixels; a
// frame of one colour stays that colour at any size.
TEST(WindowScaler, HalfSizeAveragesAndOneColourStaysOneColour) {
    Surface frame(4, 4);
    for (int y = 0; y < 4; ++y) {
        // A checkerboard: each 2 x 2 block holds two blues of 200 and two of 0, and 400 / 4 = 100,
        // which is 0x64.
        for (int x = 0; x < 4; ++x) frame.at(x, y) = (x + y) % 2 ? 0xFF0000C8u : 0xFF000000u;
    }
    WindowScaler scaler;
    scaler.Fit(4, 4, 2, 2);
    Surface half(2, 2);
    scaler.Scale(frame.s, half.s, scaler.viewport());
    EXPECT_EQ(half.at(0, 0), 0xFF000064u);
    EXPECT_EQ(half.at(1, 1), 0xFF000064u);

    Surface flat(30, 50);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 30; ++x) flat.at(x, y) = 0xFF3366CCu;
    }
    scaler.Fit(30, 50, 17, 61);
    Surface out(17, 61);
    scaler.Scale(flat.s, out.s, scaler.viewport());
    const SDL_Rect& v = scaler.viewport();
    for (int y = v.y; y < v.y + v.h; ++y) {
        for (int x = v.x; x < v.x + v.w; ++x) ASSERT_EQ(out.at(x, y), 0xFF3366CCu) << x << "," << y;
    }
}

}  // namespace
