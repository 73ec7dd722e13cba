/*
 * Keeps one shared look for the whole program: a text scale and two lists of colour swaps. Setters
 * advance a generation number, so a caller can compare it with the one it last saw to learn that
 * the look may have changed.
 */
#include "engine/ui/UiLook.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct State {
    float scale = 1;
    UiLook::Swaps surfaces;
    UiLook::Swaps texts;
    std::uint64_t generation = 0;
};

State& Look() {
    static State s;
    return s;
}

int Byte(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

bool SameRgb(Color a, Color b) {
    // Colours are compared as rounded bytes, so tiny float differences do not stop a match.
    return Byte(a.r) == Byte(b.r) && Byte(a.g) == Byte(b.g) && Byte(a.b) == Byte(b.b);
}

Color Swap(const UiLook::Swaps& swaps, Color c) {
    for (const auto& [from, to] : swaps) {
        // The first match wins and its result is not swapped again. The caller's alpha is kept.
        if (SameRgb(from, c)) return {to.r, to.g, to.b, c.a};
    }
    return c;
}

}  // namespace

float UiLook::TextScale() {
    return Look().scale;
}

void UiLook::SetTextScale(float scale) {
    float s = std::clamp(scale, 0.5f, 3.f);
    // Compared after clamping, so asking for 4 when the scale is already 3 leaves the generation
    // alone.
    if (s == Look().scale) return;
    Look().scale = s;
    ++Look().generation;
}

void UiLook::SetSwaps(Swaps surfaces, Swaps texts) {
    Look().surfaces = std::move(surfaces);
    Look().texts = std::move(texts);
    ++Look().generation;
}

Color UiLook::Surface(Color c) {
    return Look().surfaces.empty() ? c : Swap(Look().surfaces, c);
}

Color UiLook::TextColor(Color c) {
    return Look().texts.empty() ? c : Swap(Look().texts, c);
}

std::uint64_t UiLook::Generation() {
    return Look().generation;
}

}  // namespace engine
