/*
 * Encodes generated pictures to PNG in memory, decodes them again with SDL_image and compares
 * every byte with the source. The sizes cover a single pixel, odd dimensions and a wide, low
 * picture.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <vector>

#include "base/engine/ui/Pixmap.h"
#include "base/engine/ui/PngEncoder.h"

namespace pipfold::test {
namespace {

using engine::Color;
using engine::Pixmap;

// Our encoder's files read back through libpng pixel for pixel, whatever the
// rows hold (flat runs, gradients, transparency, rows that differ wildly).
TEST(PngEncoder, PicturesReadBackExactlyThroughLibpng) {
    for (auto [w, h] : {std::pair{1, 1}, {37, 23}, {256, 3}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Pixmap p(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint8_t* q = p.data() + (y * w + x) * 4;
                // The casts wrap at 256, so red at x = 255, y = 0 is 1785 % 256 = 249. Green runs
                // backwards in odd rows, which makes neighbouring rows differ.
                q[0] = static_cast<std::uint8_t>(x * 7 + y);
                q[1] = static_cast<std::uint8_t>(y % 2 ? 255 - x : x);
                q[2] = static_cast<std::uint8_t>(x * y * 31);
                // The right half is fully transparent in row 0, and its colour must survive even
                // there. At width 1 the left half is empty, so the single pixel has alpha 0.
                q[3] = static_cast<std::uint8_t>(x < w / 2 ? 255 : y * 50);
            }
        }
        std::vector<std::uint8_t> bytes = engine::PngEncoder::Encode(p);
        ASSERT_FALSE(bytes.empty());
        // The 1 lets SDL_image close the stream, which reads straight from bytes without copying
        // them.
        SDL_Surface* s = IMG_LoadTyped_RW(
            SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, "PNG");
        ASSERT_NE(s, nullptr) << IMG_GetError();
        // RGBA32 means the byte order red, green, blue, alpha on any machine, the same as in the
        // Pixmap.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        ASSERT_NE(rgba, nullptr);
        ASSERT_EQ(rgba->w, w);
        ASSERT_EQ(rgba->h, h);
        for (int y = 0; y < h; ++y) {
            // Surface rows may be padded, so they advance by pitch, while Pixmap rows follow each
            // other directly.
            const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int i = 0; i < w * 4; ++i) {
                ASSERT_EQ(row[i], p.data()[y * w * 4 + i]) << "row " << y << " byte " << i;
            }
        }
        SDL_FreeSurface(rgba);
    }
}

}  // namespace
}  // namespace pipfold::test
