#pragma once

namespace engine {

// Easing curves. The numbers follow the classic tween library's ease types, so
// a numeric ease type written in a scene ("ease type 16") converts directly;
// the gaps are its spring and punch curves, which we do not have.
enum class Ease {
    InQuad = 0,
    OutQuad = 1,
    InOutQuad = 2,
    InCubic = 3,
    OutCubic = 4,
    InOutCubic = 5,
    InQuart = 6,
    OutQuart = 7,
    InOutQuart = 8,
    InQuint = 9,
    OutQuint = 10,
    InOutQuint = 11,
    InSine = 12,
    OutSine = 13,
    InOutSine = 14,
    InExpo = 15,
    OutExpo = 16,
    InOutExpo = 17,
    InCirc = 18,
    OutCirc = 19,
    InOutCirc = 20,
    Linear = 21,
    InBounce = 23,
    OutBounce = 24,
    InOutBounce = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InElastic = 29,
    OutElastic = 30,
    InOutElastic = 31,
};

// Eased progress for linear progress t in [0, 1] (back and elastic curves leave
// [0, 1] on the way). Unknown values ease linearly.
[[nodiscard]] float EaseValue(Ease ease, float t);

}  // namespace engine
