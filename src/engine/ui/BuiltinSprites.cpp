/*
 * Paints the game's pictures in code and registers them by name in the sprite library. Shapes are
 * distance functions, negative inside, which the painters combine, turn and shift before filling
 * them with a flat colour or one computed per pixel. Later fills cover earlier ones, so the
 * painters work from back to front: shadow, body, then details. Coordinates are pixels with y
 * growing downward.
 */
#include "engine/ui/BuiltinSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Pixmap.h"
#include "engine/ui/SpriteLibrary.h"

namespace engine {

namespace {

using D = Pixmap::Distance;

// Below 1, `k` scales the channels towards black; above 1 it moves them towards white, which is
// reached at 2. A channel of 0.5 becomes 0.36 with k = 0.72 and 0.61 with k = 1.22. Alpha stays as
// it is.
Color Shade(Color c, float k) {
    auto f = [k](float v) { return k >= 1 ? v + (1 - v) * (k - 1) : v * k; };
    return {std::clamp(f(c.r), 0.f, 1.f), std::clamp(f(c.g), 0.f, 1.f),
            std::clamp(f(c.b), 0.f, 1.f), c.a};
}

// Builds the star from convex pieces: a pentagon through the five inner corners, joined with one
// triangle for each tip. Even points lie on the outer radius and odd ones on the inner, 36 degrees
// apart.
D Star(float cx, float cy, float outer, float inner) {
    std::vector<float> pentagon;
    std::array<std::pair<float, float>, 10> pts{};
    for (int i = 0; i < 10; ++i) {
        // Starts at -90 degrees, so point 0 is the tip pointing straight up, at (cx, cy - outer).
        float a =
            -std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
        float r = i % 2 == 0 ? outer : inner;
        pts[static_cast<size_t>(i)] = {cx + r * std::cos(a), cy + r * std::sin(a)};
    }
    for (int i = 1; i < 10; i += 2) {
        pentagon.push_back(pts[static_cast<size_t>(i)].first);
        pentagon.push_back(pts[static_cast<size_t>(i)].second);
    }
    D shape = Pixmap::Polygon(pentagon);
    for (int i = 0; i < 10; i += 2) {
        auto tip = pts[static_cast<size_t>(i)];
        // Adding 9 modulo 10 steps back one point without going negative: tip 0 takes its left
        // corner from point 9. Tip 8 is the last, so i + 1 stays within the array.
        auto left = pts[static_cast<size_t>((i + 9) % 10)];
        auto right = pts[static_cast<size_t>(i + 1)];
        shape = Pixmap::Union(shape, Pixmap::Polygon({tip.first, tip.second, left.first,
                                                      left.second, right.first, right.second}));
    }
    return shape;
}

// Soft drop shadow under a shape: the shape offset down, faint.
void Shadow(Pixmap& p, const D& shape, float dy, float alpha) {
    // Call it before filling the shape itself, or the shadow would lie on top. Growing by 1.5
    // pixels lets it show a little around the sides as well.
    p.Fill(Pixmap::Grow(Pixmap::Translate(shape, 0, dy), 1.5f), Color{0, 0, 0, alpha});
}

constexpr int kDice = 192;

// Values outside 1 to 7 still give a picture: a grey body from DiceColor with the seven-pip layout
// in white. Only 7 itself gets gold pips.
Pixmap PaintDice(int value) {
    const float s = kDice;
    Pixmap p(kDice, kDice);
    Color body = BuiltinSprites::DiceColor(value);
    bool top = value == 7;
    Color pip = top ? Color::FromRGBA8(0xFFD32AFF) : Color::white();
    D outline = Pixmap::RoundedRect(6, 4, s - 6, s - 8, 38);
    Shadow(p, outline, 5, 0.28f);
    p.Fill(outline, Shade(body, 0.72f));
    // The face ends 14 pixels above the outline's bottom (170 against 184), so the darker outline
    // shows below it as the die's thickness.
    D face = Pixmap::RoundedRect(6, 4, s - 6, s - 22, 38);
    p.Fill(face, Pixmap::VerticalGradient(Shade(body, 1.22f), body, 4, s - 22));
    // A gloss band along the top edge.
    p.Fill(Pixmap::RoundedRect(24, 12, s - 24, 34, 11), Color{1, 1, 1, 0.22f});

    const float cx = s / 2;
    // Centres the pips on the face, not on the whole picture: (4 + 170) / 2 = 87. With a step of
    // 47, the two pips of value 2 land at (49, 40) and (143, 134).
    const float cy = (4 + s - 22) / 2;
    const float d = 47;
    // Seven puts three pips in its middle row, so smaller ones leave gaps of 19 pixels there where
    // a radius of 16 would leave 15.
    const float r = value == 7 ? 14 : 16;
    std::vector<std::pair<float, float>> pips;
    auto add = [&](float dx, float dy) { pips.emplace_back(cx + dx * d, cy + dy * d); };
    switch (value) {
        case 1:
            add(0, 0);
            break;
        case 2:
            add(-1, -1), add(1, 1);
            break;
        case 3:
            add(-1, -1), add(0, 0), add(1, 1);
            break;
        case 4:
            add(-1, -1), add(1, -1), add(-1, 1), add(1, 1);
            break;
        case 5:
            add(-1, -1), add(1, -1), add(0, 0), add(-1, 1), add(1, 1);
            break;
        case 6:
            add(-1, -1), add(1, -1), add(-1, 0), add(1, 0), add(-1, 1), add(1, 1);
            break;
        default:
            add(-1, -1), add(1, -1), add(-1, 0), add(0, 0), add(1, 0), add(-1, 1), add(1, 1);
            break;
    }
    for (auto [x, y] : pips) {
        // A faint disc 3 pixels lower, drawn first so that the pip covers all but its lower edge.
        p.Fill(Pixmap::Circle(x, y + 3, r), Color{0, 0, 0, 0.22f});
        p.Fill(Pixmap::Circle(x, y, r),
               Pixmap::VerticalGradient(pip, Shade(pip, 0.88f), y - r, y + r));
    }
    return p;
}

Pixmap PaintTile() {
    const float s = kDice;
    Pixmap p(kDice, kDice);
    D shape = Pixmap::RoundedRect(4, 4, s - 4, s - 4, 34);
    p.Fill(shape,
           Pixmap::VerticalGradient(Color{1, 1, 1, 1}, Color{0.86f, 0.88f, 0.92f, 1}, 4, s - 4));
    // A slightly sunken centre reads as a slot.
    p.Fill(Pixmap::RoundedRect(14, 16, s - 14, s - 12, 26),
           Pixmap::VerticalGradient(Color{0.82f, 0.84f, 0.9f, 1}, Color{0.95f, 0.96f, 0.98f, 1}, 16,
                                    s - 12));
    return p;
}

// With `rim`, the light face ends 6 pixels above the grey shape (89 against 95 at size 96),
// leaving a grey lip along the bottom. The pictures are white or nearly so, which lets a
// multiplied tint set their colour.
Pixmap PaintRounded(int size, float radius, bool rim) {
    auto s = static_cast<float>(size);
    Pixmap p(size, size);
    D shape = Pixmap::RoundedRect(1, 1, s - 1, s - 1, radius);
    if (rim) {
        p.Fill(shape, Color{0.78f, 0.78f, 0.8f, 1});
        p.Fill(Pixmap::RoundedRect(1, 1, s - 1, s - 7, radius),
               Pixmap::VerticalGradient(Color::white(), Color{0.94f, 0.94f, 0.95f, 1}, 1, s - 7));
    } else {
        p.Fill(shape, Color::white());
    }
    return p;
}

Pixmap PaintHammer() {
    Pixmap p(128, 128);
    D handle = Pixmap::Capsule(64, 54, 64, 114, 8);
    D head = Pixmap::RoundedRect(26, 22, 102, 54, 9);
    D band = Pixmap::RoundedRect(54, 22, 74, 54, 3);
    // The parts are laid out upright and turned about the picture's centre together, which keeps
    // them aligned. Gradients and the shadow's offset are applied after the turn, so they still
    // run straight down the picture.
    auto turn = [](D d) { return Pixmap::Rotate(std::move(d), 64, 64, 40); };
    Shadow(p, turn(Pixmap::Union(handle, head)), 4, 0.25f);
    p.Fill(turn(handle), Pixmap::VerticalGradient(Color::FromRGBA8(0xC98B4FFF),
                                                  Color::FromRGBA8(0x8B5A2BFF), 40, 120));
    p.Fill(turn(head), Pixmap::VerticalGradient(Color::FromRGBA8(0xDDE3EAFF),
                                                Color::FromRGBA8(0x8A96A3FF), 10, 80));
    p.Fill(turn(band), Color::FromRGBA8(0x5D6B78FF));
    return p;
}

Pixmap PaintTrash() {
    Pixmap p(128, 128);
    Color light = Color::FromRGBA8(0xEEF2F6FF);
    Color dark = Color::FromRGBA8(0xB8C2CCFF);
    D body = Pixmap::Polygon({30, 42, 98, 42, 90, 116, 38, 116});
    D lid = Pixmap::RoundedRect(22, 28, 106, 40, 5);
    // Cutting the smaller rectangle out leaves an arch. Its feet reach down to 32, past the lid's
    // top edge at 28, so no gap shows between them.
    D knob = Pixmap::Subtract(Pixmap::RoundedRect(48, 14, 80, 32, 6),
                              Pixmap::RoundedRect(56, 20, 72, 32, 2));
    Shadow(p, Pixmap::Union(body, lid), 4, 0.25f);
    p.Fill(body, Pixmap::VerticalGradient(light, dark, 42, 116));
    p.Fill(lid, light);
    p.Fill(knob, light);
    for (float x : {48.f, 64.f, 80.f}) {
        p.Fill(Pixmap::Capsule(x, 54, x + (x - 64) * 0.1f, 104, 3.5f),
               Color::FromRGBA8(0x8D99A6FF));
    }
    return p;
}

Pixmap PaintCoin() {
    Pixmap p(128, 128);
    Shadow(p, Pixmap::Circle(64, 64, 56), 4, 0.25f);
    p.Fill(Pixmap::Circle(64, 64, 56), Color::FromRGBA8(0xE08E0BFF));
    // Both circles touch the top at y = 8, but this one ends at 114 and the darker one at 120, so
    // the coin's edge is thickest at the bottom.
    p.Fill(Pixmap::Circle(64, 61, 53),
           Pixmap::VerticalGradient(Color::FromRGBA8(0xFFE37AFF), Color::FromRGBA8(0xF5A623FF), 8,
                                    114));
    p.Fill(Pixmap::Ring(64, 61, 41, 5), Color::FromRGBA8(0xE59A12FF));
    p.Fill(Star(64, 62, 26, 11), Color::FromRGBA8(0xFFF4C2FF));
    return p;
}

Pixmap PaintBomb() {
    Pixmap p(128, 128);
    Shadow(p, Pixmap::Circle(58, 74, 44), 4, 0.3f);
    // The fuse starts inside the body's circle, about 38 pixels from its centre against a radius
    // of 44. The body is filled later and hides that end.
    p.Fill(Pixmap::Capsule(78, 42, 96, 22, 5), Color::FromRGBA8(0xC8A97EFF));
    p.Fill(Pixmap::Rotate(Pixmap::RoundedRect(68, 30, 92, 48, 4), 80, 39, -45),
           Color::FromRGBA8(0x57606FFF));
    p.Fill(Pixmap::Circle(58, 74, 44),
           Pixmap::VerticalGradient(Color::FromRGBA8(0x4B5563FF), Color::FromRGBA8(0x1F2329FF), 30,
                                    118));
    p.Fill(Pixmap::Circle(42, 58, 12), Color{1, 1, 1, 0.35f});
    p.Fill(Star(100, 18, 16, 7), Color::FromRGBA8(0xFF8C1AFF));
    p.Fill(Star(100, 18, 8, 4), Color::FromRGBA8(0xFFF176FF));
    return p;
}

Pixmap PaintPause() {
    Pixmap p(128, 128);
    p.Fill(Pixmap::RoundedRect(34, 26, 56, 102, 8), Color::white());
    p.Fill(Pixmap::RoundedRect(72, 26, 94, 102, 8), Color::white());
    return p;
}

D Speaker() {
    return Pixmap::Union(Pixmap::RoundedRect(16, 46, 44, 82, 5),
                         Pixmap::Polygon({36, 48, 70, 20, 70, 108, 36, 80}));
}

Pixmap PaintSound(bool on) {
    Pixmap p(128, 128);
    p.Fill(Speaker(), Color::white());
    if (on) {
        // A triangle opening to the right from the speaker's mouth, the centre of both rings; the
        // intersection keeps only their right-hand arcs as sound waves.
        D wedge = Pixmap::Polygon({70, 64, 128, 4, 128, 124});
        p.Fill(Pixmap::Intersect(Pixmap::Ring(70, 64, 22, 8), wedge), Color::white());
        p.Fill(Pixmap::Intersect(Pixmap::Ring(70, 64, 42, 8), wedge), Color::white());
    } else {
        // Two strokes crossing at (99, 64), where the waves would otherwise be.
        p.Fill(Pixmap::Capsule(84, 46, 114, 82, 5), Color::white());
        p.Fill(Pixmap::Capsule(114, 46, 84, 82, 5), Color::white());
    }
    return p;
}

Pixmap PaintParticle() {
    Pixmap p(64, 64);
    p.Fill(Pixmap::Circle(32, 32, 31), [](float x, float y) {
        // Squaring makes the glow fall off quickly: halfway out, at 15.5 pixels, alpha is 0.25.
        // The clamp covers pixels on the rim that lie past 31.
        float t = std::clamp(1 - std::hypot(x - 32, y - 32) / 31, 0.f, 1.f);
        return Color{1, 1, 1, t * t};
    });
    return p;
}

Pixmap PaintRowHighlight() {
    Pixmap p(256, 64);
    p.Fill(Pixmap::RoundedRect(0, 0, 256, 64, 32), [](float x, float y) {
        // Opacity peaks at 0.9 on the middle line and fades over the last 48 pixels at each end.
        // At (24, 16) v and h are both 0.5, giving about 0.32. Clamping `v` first keeps the square
        // root from a negative number.
        float v = std::clamp(1 - std::fabs(y - 32) / 32, 0.f, 1.f);
        float h = std::clamp(std::min(x, 256 - x) / 48, 0.f, 1.f);
        return Color{1, 1, 1, std::sqrt(v) * h * 0.9f};
    });
    return p;
}

}  // namespace

Color BuiltinSprites::DiceColor(int value) {
    static constexpr std::array<std::uint32_t, 7> colors = {
        0xFF6B6BFF,  // 1 coral
        0xFF9F43FF,  // 2 orange
        0xF9C42EFF,  // 3 yellow
        0x1DD1A1FF,  // 4 green
        0x54A0FFFF,  // 5 blue
        0xA55EEAFF,  // 6 purple
        0x2F3542FF,  // 7 night, the top value
    };
    // Guards the table lookup below, which is indexed by value - 1.
    if (value < 1 || value > 7) return {0.6f, 0.6f, 0.6f, 1};
    return Color::FromRGBA8(colors[static_cast<size_t>(value - 1)]);
}

void BuiltinSprites::RegisterAll(SpriteLibrary& library) {
    library.Register("white", [] {
        Pixmap p(4, 4);
        // A distance of -1 everywhere puts every pixel inside the shape, so no edge is softened.
        p.Fill([](float, float) { return -1.f; }, Color::white());
        return p;
    });
    library.Register("tile", PaintTile);
    for (int v = 1; v <= 7; ++v) {
        // `v` is captured by value, so each painter keeps its own number even if it runs after the
        // loop.
        library.Register("dice" + std::to_string(v), [v] { return PaintDice(v); });
    }
    // The 36 is the slicing border. It has to contain the whole corner, which ends 33 pixels in
    // (an inset of 1 plus the radius of 32), or the curve would be stretched.
    library.Register(
        "panel", [] { return PaintRounded(96, 32, false); }, 36);
    library.Register(
        "button", [] { return PaintRounded(96, 40, true); }, 44);
    // Centred in their squares, so they stay the same turned.
    library.Register(
        "circle",
        [] {
            Pixmap p(128, 128);
            p.Fill(Pixmap::Circle(64, 64, 63), Color::white());
            return p;
        },
        0, true);
    library.Register(
        "ring",
        [] {
            Pixmap p(128, 128);
            p.Fill(Pixmap::Ring(64, 64, 56, 12), Color::white());
            return p;
        },
        0, true);
    library.Register("star", [] {
        Pixmap p(128, 128);
        // The centre sits 4 pixels low because a star reaches 60 up but only about 48.5 down, to
        // its lower tips.
        p.Fill(Star(64, 68, 60, 26), Color::FromRGBA8(0xFFD32AFF));
        return p;
    });
    library.Register("hammer", PaintHammer);
    library.Register("trash", PaintTrash);
    library.Register("coin", PaintCoin);
    library.Register("bomb", PaintBomb);
    library.Register("pause", PaintPause);
    library.Register("sound", [] { return PaintSound(true); });
    library.Register("soundOff", [] { return PaintSound(false); });
    library.Register("particle", PaintParticle);
    library.Register("rowHighlight", PaintRowHighlight);
}

}  // namespace engine
