#include "core/flow/LogoAnimation.h"

#include <algorithm>

namespace pipfold {

namespace {

float EaseOut(float t) {
    return 1 - (1 - t) * (1 - t) * (1 - t);
}

}  // namespace

std::vector<LogoAnimation::Stamp> LogoAnimation::Frame(int i) {
    const float cx = kWidth / 2.f, cy = kHeight / 2.f, size = 150;
    if (i < 24) {
        // Slide in from the left, the right and above.
        float t = EaseOut(static_cast<float>(i) / 24);
        return {{"dice3", cx - 300 * (1 - t), cy, size, 1},
                {"dice3", cx + 300 * (1 - t), cy, size, 1},
                {"dice3", cx, cy - 380 * (1 - t), size, 1}};
    }
    if (i < 32) {
        // The three fade into one as the next value grows out of them.
        float t = static_cast<float>(i - 24) / 8;
        return {{"dice3", cx, cy, size * (1 - 0.3f * t), 1 - t},
                {"dice4", cx, cy, size * (0.6f + 0.7f * t), t}};
    }
    // A little bounce back to rest.
    float t = std::min(1.f, static_cast<float>(i - 32) / 10);
    return {{"dice4", cx, cy, size * (1.3f - 0.3f * EaseOut(t)), 1}};
}

}  // namespace pipfold
