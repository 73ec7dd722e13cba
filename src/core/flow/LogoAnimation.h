#pragma once

#include <vector>

namespace pipfold {

// The start-up logo: three dice of 3 slide together and merge into a 4. The
// movie maker renders it into assets/Logo.mp4; where no movie can play (the
// browser) the game draws the same frames itself.
struct LogoAnimation {
    // The movie's frame: 540 × 960 pixels at 30 a second.
    static constexpr int kWidth = 540, kHeight = 960, kFps = 30, kFrames = 66;

    // One die of a frame, centred at (x, y) in the movie's pixels (y down).
    struct Stamp {
        const char* sprite;
        float x, y;
        float size;  // width in the movie's pixels
        float alpha;
    };

    // The dice of frame `i`, drawn in this order.
    [[nodiscard]] static std::vector<Stamp> Frame(int i);
};

}  // namespace pipfold
