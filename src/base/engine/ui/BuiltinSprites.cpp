/*
 * Paints the built-in pictures from distance shapes and registers them by name with a
 * SpriteLibrary. Each painter makes a pixmap, fills one or more shapes into it, later fills
 * covering earlier ones, and returns it. Most pictures are white or pale grey. RegisterAll ties
 * the painters to their names, with a border width for the sliced ones and a flag for the round
 * ones, while Shade, Star and Shadow also serve painters elsewhere.
 */
#include "base/engine/ui/BuiltinSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "base/engine/ui/Pixmap.h"
#include "base/engine/ui/SpriteLibrary.h"

namespace engine {

using D = Pixmap::Distance;

// Above 1 a channel moves towards white by k - 1 of the distance left, below 1 it is multiplied:
// 0.5 becomes 0.6 with k = 1.2 and 0.4 with k = 0.8. From k = 2 the result is white. Alpha is
// kept.
Color BuiltinSprites::Shade(Color c, float k) {
    auto f = [k](float v) { return k >= 1 ? v + (1 - v) * (k - 1) : v * k; };
    return {std::clamp(f(c.r), 0.f, 1.f), std::clamp(f(c.g), 0.f, 1.f),
            std::clamp(f(c.b), 0.f, 1.f), c.a};
}

// Ten points 36 degrees apart alternate between the outer and inner radius, beginning with the tip
// at cy - outer. The star is not convex, so it is put together from convex parts: the pentagon of
// the odd, inner points and one triangle for each tip.
Pixmap::Distance BuiltinSprites::Star(float cx, float cy, float outer, float inner) {
    std::vector<float> pentagon;
    std::array<std::pair<float, float>, 10> pts{};
    for (int i = 0; i < 10; ++i) {
        float a =
            -std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
        float r = i % 2 == 0 ? outer : inner;
        pts[static_cast<size_t>(i)] = {cx + r * std::cos(a), cy + r * std::sin(a)};
    }
    for (int i = 1; i < 10; i += 2) {
        pentagon.push_back(pts[static_cast<size_t>(i)].first);
        pentagon.push_back(pts[static_cast<size_t>(i)].second);
    }
    Pixmap::Distance shape = Pixmap::Polygon(pentagon);
    for (int i = 0; i < 10; i += 2) {
        auto tip = pts[static_cast<size_t>(i)];
        // Adding 9 modulo 10 steps back by one, so tip 0 takes point 9 as its neighbour. The other
        // side needs no wrap, since i is at most 8.
        auto left = pts[static_cast<size_t>((i + 9) % 10)];
        auto right = pts[static_cast<size_t>(i + 1)];
        shape = Pixmap::Union(shape, Pixmap::Polygon({tip.first, tip.second, left.first,
                                                      left.second, right.first, right.second}));
    }
    return shape;
}

// This paints into the pixmap at once, so it has to be called before the shape itself is filled,
// or the shadow would cover it.
void BuiltinSprites::Shadow(Pixmap& p, const Pixmap::Distance& shape, float dy, float alpha) {
    p.Fill(Pixmap::Grow(Pixmap::Translate(shape, 0, dy), 1.5f), Color{0, 0, 0, alpha});
}

namespace {

constexpr int kDice = 192;

// The two gradients run in opposite directions: the outer shape darkens downwards and the inner
// one lightens, which makes the middle look pressed in.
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

Pixmap PaintRounded(int size, float radius, bool rim) {
    auto s = static_cast<float>(size);
    Pixmap p(size, size);
    D shape = Pixmap::RoundedRect(1, 1, s - 1, s - 1, radius);
    if (rim) {
        // The grey base shows only below the face, which ends 6 pixels higher: at size 96 the base
        // reaches 95 and the face 89, leaving a darker lower edge.
        p.Fill(shape, Color{0.78f, 0.78f, 0.8f, 1});
        p.Fill(Pixmap::RoundedRect(1, 1, s - 1, s - 7, radius),
               Pixmap::VerticalGradient(Color::white(), Color{0.94f, 0.94f, 0.95f, 1}, 1, s - 7));
    } else {
        p.Fill(shape, Color::white());
    }
    return p;
}

Pixmap PaintOutline(bool crossed) {
    constexpr int kSize = 128;
    const float s = kSize;
    Pixmap p(kSize, kSize);
    // Cutting the smaller rectangle out of the larger leaves a frame 10 pixels thick along its
    // sides, with a transparent middle.
    D frame = Pixmap::Subtract(Pixmap::RoundedRect(2, 2, s - 2, s - 2, 24),
                               Pixmap::RoundedRect(12, 12, s - 12, s - 12, 16));
    if (crossed) {
        frame = Pixmap::Union(frame, Pixmap::Capsule(34, 34, s - 34, s - 34, 5));
        frame = Pixmap::Union(frame, Pixmap::Capsule(s - 34, 34, 34, s - 34, 5));
    }
    p.Fill(frame, Color::white());
    return p;
}

Pixmap PaintParticle() {
    Pixmap p(64, 64);
    p.Fill(Pixmap::Circle(32, 32, 31), [](float x, float y) {
        // Opacity falls with the square of the closeness to the centre: it is 1 in the middle,
        // 0.25 at half the radius (t = 0.5) and 0 at the edge, so no rim shows.
        float t = std::clamp(1 - std::hypot(x - 32, y - 32) / 31, 0.f, 1.f);
        return Color{1, 1, 1, t * t};
    });
    return p;
}

}  // namespace

void BuiltinSprites::RegisterAll(SpriteLibrary& library) {
    library.Register("white", [] {
        Pixmap p(4, 4);
        // A distance of -1 everywhere puts each pixel well inside the shape, so the square is
        // filled to its corners without softened edges.
        p.Fill([](float, float) { return -1.f; }, Color::white());
        return p;
    });
    library.Register("tile", PaintTile);
    // The border of 36 is wider than the margin and corner together (1 + 32), so the rounded
    // corners lie in the part that slicing leaves unscaled. Raising the radius means raising the
    // border too.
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
        // The centre sits 4 pixels below the middle because the lower tips reach only about 49
        // pixels down while the top one reaches 60 up; the star then spans roughly 8 to 117.
        p.Fill(Star(64, 68, 60, 26), Color::FromRGBA8(0xFFD32AFF));
        return p;
    });
    library.Register("particle", PaintParticle);
    // The keyboard's marks on the board: a frame around a tile, and the same
    // frame crossed where a piece or a tool is refused, so the two differ by
    // shape as well as by colour.
    library.Register("outline", [] { return PaintOutline(false); });
    // The keyboard focus around a widget, sliced to any size.
    library.Register(
        "focus_ring",
        [] {
            Pixmap p(96, 96);
            // The inner radius is smaller by the same 8 pixels as the inset (34 - 26), which keeps
            // the ring equally thick around the corners.
            p.Fill(Pixmap::Subtract(Pixmap::RoundedRect(1, 1, 95, 95, 34),
                                    Pixmap::RoundedRect(9, 9, 87, 87, 26)),
                   Color::white());
            return p;
        },
        40);
    library.Register("outline_refused", [] { return PaintOutline(true); });
}

}  // namespace engine
