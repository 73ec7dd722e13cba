/*
 * Keeps the text scale, colour swaps, icon ink and text language in one process-wide State and
 * answers drawing code from it. A setter that changes this state also raises `generation`, so a
 * cache can compare the number it stored with the current one and rebuild when they differ.
 */
#include "base/engine/ui/UiLook.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct State {
    float scale = 1;
    UiLook::Swaps surfaces;
    UiLook::Swaps texts;
    UiLook::Swaps world;
    std::vector<std::string> icons;
    Color ink;
    std::string language;
    std::uint64_t generation = 0;
};

State& Look() {
    static State s;
    return s;
}

// Clamps first, so 1.2 gives 255 and -0.1 gives 0; 0.5 becomes 128, as 127.5 rounds away from
// zero.
int Byte(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

bool SameRgb(Color a, Color b) {
    return Byte(a.r) == Byte(b.r) && Byte(a.g) == Byte(b.g) && Byte(a.b) == Byte(b.b);
}

// The first matching pair wins and its result is not looked up again: with swaps A to B and B to
// C, A becomes B. The alpha of `to` is ignored.
Color Swap(const UiLook::Swaps& swaps, Color c) {
    for (const auto& [from, to] : swaps) {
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
    // Compared after clamping: asking for 5 when the scale is already 3 leaves the caches valid.
    if (s == Look().scale) return;
    Look().scale = s;
    ++Look().generation;
}

void UiLook::SetSwaps(Swaps surfaces, Swaps texts, Swaps world) {
    Look().surfaces = std::move(surfaces);
    Look().texts = std::move(texts);
    Look().world = std::move(world);
    ++Look().generation;
}

Color UiLook::Surface(Color c) {
    return Look().surfaces.empty() ? c : Swap(Look().surfaces, c);
}

Color UiLook::WorldSurface(Color c) {
    for (const auto& [from, to] : Look().world) {
        if (SameRgb(from, c)) return {to.r, to.g, to.b, c.a};
    }
    return Surface(c);
}

Color UiLook::TextColor(Color c) {
    return Look().texts.empty() ? c : Swap(Look().texts, c);
}

void UiLook::SetIconInk(std::vector<std::string> sprites, Color ink) {
    Look().icons = std::move(sprites);
    Look().ink = ink;
    ++Look().generation;
}

Color UiLook::Icon(const std::string& sprite, Color tint, Color drawn) {
    const State& s = Look();
    // Only an exactly white tint counts as untinted, whatever its alpha.
    if (s.icons.empty() || tint.r != 1 || tint.g != 1 || tint.b != 1) return drawn;
    if (std::find(s.icons.begin(), s.icons.end(), sprite) == s.icons.end()) return drawn;
    // `drawn` is white times the state tint: the same tint darkens the ink.
    return {s.ink.r * drawn.r, s.ink.g * drawn.g, s.ink.b * drawn.b, drawn.a};
}

const std::string& UiLook::TextLanguage() {
    return Look().language;
}

void UiLook::SetTextLanguage(std::string code) {
    if (code == Look().language) return;
    Look().language = std::move(code);
    ++Look().generation;
}

std::uint64_t UiLook::Generation() {
    return Look().generation;
}

}  // namespace engine
