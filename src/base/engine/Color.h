/*
 * A constexpr colour value of four floats, with unpacking from 32 bits, blending and a few
 * constants; nothing here clamps a channel to 0..1.
 */
#pragma once

#include <cstdint>

namespace engine {

// Linear RGBA in 0..1, as sprites, texts and images are tinted.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    // Compares the floats exactly, so colours that differ only by rounding are unequal.
    constexpr bool operator==(const Color&) const = default;

    // Red is in the highest byte: 0xFF8000FF gives r 1, g 128/255 (about 0.502), b 0, a 1.
    [[nodiscard]] static constexpr Color FromRGBA8(std::uint32_t rgba) {
        return {static_cast<float>((rgba >> 24) & 0xFF) / 255.f,
                static_cast<float>((rgba >> 16) & 0xFF) / 255.f,
                static_cast<float>((rgba >> 8) & 0xFF) / 255.f,
                static_cast<float>(rgba & 0xFF) / 255.f};
    }
    // `t` outside 0..1 extrapolates: from 0 to 1 at t = 2 gives 2.
    [[nodiscard]] static constexpr Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
    [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine
