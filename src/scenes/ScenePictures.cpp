/*
 * Draws the badges, icons, logo, share picture and banner in code and enters them in the sprite
 * library under fixed names. Each painter makes its own Pixmap, combines distance shapes by union,
 * subtraction or rotation, and fills them back to front, so a later Fill covers an earlier one; y
 * grows downward. Register hands the painters to the library and has to run before a screen asks
 * for one of these names.
 */
#include "scenes/ScenePictures.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "base/engine/Color.h"
#include "base/engine/ui/Pixmap.h"
#include "base/engine/ui/SpriteLibrary.h"
#include "core/GameSounds.h"
#include "core/GameSprites.h"
#include "scenes/UiKit.h"

namespace pipfold {

namespace {

using engine::Color;
using engine::Pixmap;
using D = Pixmap::Distance;

// A five-pointed star: the inner pentagon and its five points (the polygon
// shape wants convex outlines).
D Star(float cx, float cy, float outer, float inner) {
    std::array<std::pair<float, float>, 10> pts{};
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and goes round in steps of 36 degrees, so even indexes are tips on
        // the outer radius and odd ones notches on the inner. Star(256, 170, 90, 38) puts point 0
        // at (256, 80) and point 5 at (256, 208).
        float a =
            -std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
        float r = i % 2 == 0 ? outer : inner;
        pts[static_cast<size_t>(i)] = {cx + r * std::cos(a), cy + r * std::sin(a)};
    }
    std::vector<float> pentagon;
    for (int i = 1; i < 10; i += 2) {
        pentagon.push_back(pts[static_cast<size_t>(i)].first);
        pentagon.push_back(pts[static_cast<size_t>(i)].second);
    }
    D shape = Pixmap::Polygon(pentagon);
    for (int i = 0; i < 10; i += 2) {
        const auto& tip = pts[static_cast<size_t>(i)];
        // The neighbours of a tip are its two notches; the modulo closes the circle, so tip 0
        // takes points 9 and 1. Each triangle shares its base with the pentagon, which leaves no
        // gap in the union.
        const auto& l = pts[static_cast<size_t>((i + 9) % 10)];
        const auto& r = pts[static_cast<size_t>((i + 1) % 10)];
        shape = Pixmap::Union(
            shape, Pixmap::Polygon({l.first, l.second, tip.first, tip.second, r.first, r.second}));
    }
    return shape;
}

// Badge tiers: bronze, silver, gold, emerald, sapphire, amethyst, ruby.
constexpr std::array<std::uint32_t, 7> kTier = {0xC7834AFF, 0xB9C3D3FF, 0xFFC83DFF, 0x34C98EFF,
                                                0x4A8FE8FF, 0x9B6BE8FF, 0xE8506AFF};

// tier indexes kTier unchecked, so it must lie in 0 to 6. The dark disc becomes the rim: the face
// is 8 smaller in radius and sits 4 higher, which leaves 4 of rim at the top and 12 at the bottom.
// The gradient's 36 to 212 is exactly the face's extent.
Pixmap PaintBadge(int tier) {
    Pixmap p(256, 256);
    Color c = Color::FromRGBA8(kTier[static_cast<size_t>(tier)]);
    Color dark{c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, 1};
    Color light = Color::Lerp(c, Color::white(), 0.45f);
    p.Fill(Pixmap::Circle(128, 132, 96), Color{0, 0, 0, 0.25f});
    p.Fill(Pixmap::Circle(128, 128, 96), dark);
    p.Fill(Pixmap::Circle(128, 124, 88), Pixmap::VerticalGradient(light, c, 36, 212));
    p.Fill(Pixmap::Ring(128, 124, 74, 4), Color{1, 1, 1, 0.35f});
    // One star more for every tier above the first, up to five.
    int stars = std::min(tier + 1, 5);
    for (int i = 0; i < stars; ++i) {
        // Centres the row on 128 with 30 between stars: one stands at 128, two at 113 and 143,
        // five run from 68 to 188.
        float x = 128 + (static_cast<float>(i) - (static_cast<float>(stars) - 1) / 2) * 30;
        p.Fill(Star(x, 222, 17, 7), Color::FromRGBA8(0xFFF4C2FF));
    }
    return p;
}

// Each tooth reaches from y 8 to 30 before it is turned about the centre, and the disc starts at y
// 24, so the two overlap by 6 and join. The hole is cut last, out of the finished outline.
Pixmap PaintGear() {
    Pixmap p(128, 128);
    D teeth = Pixmap::Circle(64, 64, 40);
    for (int i = 0; i < 8; ++i) {
        teeth = Pixmap::Union(teeth, Pixmap::Rotate(Pixmap::RoundedRect(56, 8, 72, 30, 4), 64, 64,
                                                    static_cast<float>(i) * 45));
    }
    p.Fill(Pixmap::Subtract(teeth, Pixmap::Circle(64, 64, 17)), Color::FromRGBA8(0xF2F4FAFF));
    return p;
}

Pixmap PaintHeart() {
    Pixmap p(128, 128);
    D heart = Pixmap::Union(Pixmap::Circle(44, 50, 26), Pixmap::Circle(84, 50, 26));
    heart = Pixmap::Union(heart, Pixmap::Polygon({20, 60, 108, 60, 64, 112}));
    p.Fill(heart, Color::FromRGBA8(0xFF6B81FF));
    p.Fill(Pixmap::Circle(40, 42, 8), Color{1, 1, 1, 0.45f});
    return p;
}

Pixmap PaintMail() {
    Pixmap p(128, 128);
    p.Fill(Pixmap::RoundedRect(14, 28, 114, 100, 10), Color::FromRGBA8(0xF2F4FAFF));
    // Two triangles with the same top line, the inner one 12 shallower: what remains is the V of
    // the flap's edges.
    D flap = Pixmap::Subtract(Pixmap::Polygon({14, 30, 114, 30, 64, 74}),
                              Pixmap::Polygon({26, 30, 102, 30, 64, 62}));
    p.Fill(flap, Color::FromRGBA8(0x4A78D0FF));
    return p;
}

Pixmap PaintCamera() {
    Pixmap p(128, 128);
    D body = Pixmap::Subtract(Pixmap::RoundedRect(14, 14, 114, 114, 28),
                              Pixmap::RoundedRect(24, 24, 104, 104, 20));
    p.Fill(body, Color::FromRGBA8(0xF2F4FAFF));
    p.Fill(Pixmap::Ring(64, 64, 20, 9), Color::FromRGBA8(0xF2F4FAFF));
    p.Fill(Pixmap::Circle(92, 36, 7), Color::FromRGBA8(0xF2F4FAFF));
    return p;
}

// The language button: a globe with its meridian, equator and two parallels.
Pixmap PaintGlobe() {
    Pixmap p(128, 128);
    const Color ink = Color::FromRGBA8(0xF2F4FAFF);
    p.Fill(Pixmap::Ring(64, 64, 46, 8), ink);
    p.Fill(Pixmap::RoundedRect(20, 61, 108, 67, 3), ink);
    p.Fill(Pixmap::RoundedRect(30, 38, 98, 44, 3), ink);
    p.Fill(Pixmap::RoundedRect(30, 84, 98, 90, 3), ink);
    p.Fill(Pixmap::RoundedRect(61, 20, 67, 108, 3), ink);
    return p;
}

// The start-up logo: three dice folding into one.
Pixmap PaintLogo() {
    Pixmap p(256, 256);
    const Color colors[3] = {Color::FromRGBA8(0xFF6B6BFF), Color::FromRGBA8(0xFFC83DFF),
                             Color::FromRGBA8(0x4A8FE8FF)};
    for (int i = 0; i < 3; ++i) {
        float x = 40 + static_cast<float>(i) * 44, y = 40 + static_cast<float>(i) * 44;
        D die = Pixmap::RoundedRect(x, y, x + 120, y + 120, 26);
        // Painted just before its own die, so the shadow darkens the dice already drawn but not
        // the one casting it.
        p.Fill(Pixmap::Translate(die, 0, 6), Color{0, 0, 0, 0.2f});
        p.Fill(die, colors[i]);
    }
    for (auto [x, y] :
         {std::pair{158.f, 158.f}, std::pair{190.f, 190.f}, std::pair{222.f, 222.f}}) {
        p.Fill(Pixmap::Circle(x - 32, y - 32, 10), Color::white());
    }
    return p;
}

// The share picture: the logo on the game's background with a row of dice.
Pixmap PaintSharePicture() {
    Pixmap p(512, 512);
    p.Fill(Pixmap::RoundedRect(0, 0, 512, 512, 48),
           Pixmap::VerticalGradient(Color::FromRGBA8(0x2F3A55FF), Color::FromRGBA8(0x1E2433FF), 0,
                                    512));
    const Color colors[4] = {Color::FromRGBA8(0xFF6B6BFF), Color::FromRGBA8(0xFF9F43FF),
                             Color::FromRGBA8(0xFFC83DFF), Color::FromRGBA8(0x34C98EFF)};
    for (int i = 0; i < 4; ++i) {
        float x = 48 + static_cast<float>(i) * 108;
        p.Fill(Pixmap::RoundedRect(x, 300, x + 90, 390, 20), colors[i]);
        for (int d = 0; d <= i; ++d) {
            p.Fill(Pixmap::Circle(x + 20 + static_cast<float>(d) * 16, 345, 7), Color::white());
        }
    }
    p.Fill(Star(256, 170, 90, 38), Color::FromRGBA8(0xFFC83DFF));
    return p;
}

// The banner under the score: the panel's shape in the panel's colour, so a
// tool that tints it to its dimmed colour darkens it as it does the icons.
Pixmap PaintBanner() {
    Pixmap p(96, 96);
    p.Fill(Pixmap::RoundedRect(1, 1, 95, 95, 32), ui::kPanel);
    return p;
}

}  // namespace

// Register stores the badges under the names formed here, so lookups should come through it too.
// The index is not checked, and only 0 to 6 are registered.
std::string ScenePictures::LevelBadge(int index) {
    return "levelBadge" + std::to_string(index);
}

void ScenePictures::Register() {
    GameSprites::Register();
    GameSounds::Register();
    auto& library = engine::SpriteLibrary::Instance();
    // The first badge's name stands for the whole set, which keeps a second call from registering
    // it again. The two calls above come before this check and so run each time.
    if (library.Has(LevelBadge(0))) return;
    for (int i = 0; i < kLevelBadges; ++i) {
        // i is captured by value, so each painter keeps its own tier after the loop has moved on.
        library.Register(LevelBadge(i), [i] { return PaintBadge(i); });
    }
    library.Register("gear", PaintGear);
    library.Register("heart", PaintHeart);
    library.Register("mail", PaintMail);
    library.Register("camera", PaintCamera);
    library.Register("globe", PaintGlobe);
    library.Register("logo", PaintLogo);
    library.Register("xuanchuantu3", PaintSharePicture);
    library.Register(kBanner, PaintBanner);
}

}  // namespace pipfold
