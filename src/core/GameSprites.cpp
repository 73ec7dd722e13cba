/*
 * Paints the game's pictures in code and registers the painters by name with the sprite library.
 * Painters fill shapes on a Pixmap from back to front, with y growing downward, so a later fill
 * covers an earlier one. The dice and their shadow also depend on two settings kept here, the
 * colour set and the light-page flag. Their setters store the new value first, then register the
 * affected painters again if the pictures are already in the library.
 */
#include "core/GameSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "base/engine/ui/BuiltinSprites.h"
#include "base/engine/ui/Pixmap.h"
#include "base/engine/ui/SpriteLibrary.h"

namespace pipfold {

namespace {

using engine::Color;
using engine::Pixmap;
using D = Pixmap::Distance;

Color Shade(Color c, float k) {
    return engine::BuiltinSprites::Shade(c, k);
}
D Star(float cx, float cy, float outer, float inner) {
    return engine::BuiltinSprites::Star(cx, cy, outer, inner);
}
void Shadow(Pixmap& p, const D& shape, float dy, float alpha) {
    engine::BuiltinSprites::Shadow(p, shape, dy, alpha);
}

// Side of a die picture in pixels. The insets, corner radii and pip sizes in PaintDice are fixed
// numbers, so changing this alone does not scale the die.
constexpr int kDice = 192;

// Layers the die from back to front: shadow, darker body, lighter face, gloss, pips. The body ends
// at y 184 and the face at 170, which leaves a 14-pixel dark edge below that reads as thickness.
Pixmap PaintDice(int value) {
    const float s = kDice;
    Pixmap p(kDice, kDice);
    Color body = GameSprites::DiceColor(value);
    bool top = value == 7;
    Color pip = top ? Color::FromRGBA8(0xFFD32AFF) : Color::white();
    D outline = Pixmap::RoundedRect(6, 4, s - 6, s - 8, 38);
    Shadow(p, outline, 5, 0.28f);
    p.Fill(outline, Shade(body, 0.72f));
    D face = Pixmap::RoundedRect(6, 4, s - 6, s - 22, 38);
    p.Fill(face, Pixmap::VerticalGradient(Shade(body, 1.22f), body, 4, s - 22));
    // A gloss band along the top edge.
    p.Fill(Pixmap::RoundedRect(24, 12, s - 24, 34, 11), Color{1, 1, 1, 0.22f});

    // The pips centre on the face, not on the picture: x is 96, y is (4 + 170) / 2 = 87. Offsets
    // of -1, 0 and 1 are steps of 47 pixels, so pip rows lie at 40, 87 and 134.
    const float cx = s / 2;
    const float cy = (4 + s - 22) / 2;
    const float d = 47;
    // Seven has three pips side by side in its middle row; the smaller radius leaves 47 - 28 = 19
    // pixels between them instead of 15.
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
        // Serves 7, and would also draw seven pips for a value out of range.
        default:
            add(-1, -1), add(1, -1), add(-1, 0), add(0, 0), add(1, 0), add(-1, 1), add(1, 1);
            break;
    }
    for (auto [x, y] : pips) {
        // The dark disc sits 3 pixels lower and goes first, so only its lower rim shows under the
        // pip.
        p.Fill(Pixmap::Circle(x, y + 3, r), Color{0, 0, 0, 0.22f});
        p.Fill(Pixmap::Circle(x, y, r),
               Pixmap::VerticalGradient(pip, Shade(pip, 0.88f), y - r, y + r));
    }
    return p;
}

Pixmap PaintHammer() {
    Pixmap p(128, 128);
    D handle = Pixmap::Capsule(64, 54, 64, 114, 8);
    D head = Pixmap::RoundedRect(26, 22, 102, 54, 9);
    D band = Pixmap::RoundedRect(54, 22, 74, 54, 3);
    // Turns a shape about the picture's centre. Handle, head and band need the same turn to stay
    // joined; the gradients are not turned and still run straight down the picture.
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
    // The cut-out reaches the same bottom as the outer shape, which leaves an arch open below. The
    // lid starts at y 28, so the visible hole is 20 to 28.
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
    // The face is smaller and 3 pixels higher than the disc beneath. Both start at y 8, but the
    // face ends at 114 and the disc at 120, so the darker rim shows mostly below.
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
    // The fuse and its collar go before the ball, which then covers their lower ends.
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
        // The wedge has its tip at the rings' centre and opens to the right, so only the arcs
        // facing away from the speaker remain.
        D wedge = Pixmap::Polygon({70, 64, 128, 4, 128, 124});
        p.Fill(Pixmap::Intersect(Pixmap::Ring(70, 64, 22, 8), wedge), Color::white());
        p.Fill(Pixmap::Intersect(Pixmap::Ring(70, 64, 42, 8), wedge), Color::white());
    } else {
        p.Fill(Pixmap::Capsule(84, 46, 114, 82, 5), Color::white());
        p.Fill(Pixmap::Capsule(114, 46, 84, 82, 5), Color::white());
    }
    return p;
}

Pixmap PaintRowHighlight() {
    Pixmap p(256, 64);
    p.Fill(Pixmap::RoundedRect(0, 0, 256, 64, 32), [](float x, float y) {
        // Opacity peaks on the middle line and falls to nothing at the top and bottom, and over
        // the last 48 pixels at either end. At x 24, y 32 it is 1 * 0.5 * 0.9 = 0.45. The clamp
        // also keeps the square root from a negative number.
        float v = std::clamp(1 - std::fabs(y - 32) / 32, 0.f, 1.f);
        float h = std::clamp(std::min(x, 256 - x) / 48, 0.f, 1.f);
        return Color{1, 1, 1, std::sqrt(v) * h * 0.9f};
    });
    return p;
}

}  // namespace

engine::Color GameSprites::DiceColor(int value) {
    return DiceColor(value, diceSet());
}

engine::Color GameSprites::DiceColor(int value, DiceSet set) {
    static constexpr std::array<std::uint32_t, 7> standard = {
        0xFF6B6BFF,  // 1 coral
        0xFF9F43FF,  // 2 orange
        0xF9C42EFF,  // 3 yellow
        0x1DD1A1FF,  // 4 green
        0x54A0FFFF,  // 5 blue
        0xA55EEAFF,  // 6 purple
        0x2F3542FF,  // 7 night, the top value
    };
    // Each a step lighter than the one before, from hues that stay apart with
    // red or green weak; the top value darker than any board.
    static constexpr std::array<std::uint32_t, 7> highContrast = {
        0x0078BBFF,  // 1 blue
        0xD25D00FF,  // 2 vermilion
        0xC574A1FF,  // 3 mauve
        0x00B383FF,  // 4 bluish green
        0xE9A100FF,  // 5 amber
        0xD2C739FF,  // 6 yellow
        0x141414FF,  // 7 black, the top value
    };
    // Must come before the lookup: 0 or 8 would index outside the seven colours.
    if (value < 1 || value > 7) return {0.6f, 0.6f, 0.6f, 1};
    const auto& colors = set == DiceSet::HighContrast ? highContrast : standard;
    return engine::Color::FromRGBA8(colors[static_cast<size_t>(value - 1)]);
}

namespace {

// The painters read these two when they run, not when they are registered, so a setter has to
// store the new value before it registers again.
GameSprites::DiceSet currentSet = GameSprites::DiceSet::Standard;
bool lightPage = false;

void RegisterDice(engine::SpriteLibrary& library) {
    for (int v = 1; v <= 7; ++v) {
        // Captures v by value, so each painter keeps its own number after the loop ends.
        library.Register("dice" + std::to_string(v), [v] { return PaintDice(v); });
    }
}

// The die covers the shadow's middle, so only its rim shows. On the dark page
// that rim is a dark disc edge the page hides; on a light page it would be a
// grey ring around every die, so there the disc fades out towards its edge,
// like a soft light from above.
Pixmap PaintDiceShadow(bool light) {
    Pixmap p(128, 128);
    if (!light) {
        p.Fill(Pixmap::Circle(64, 64, 63), Color::white());
        return p;
    }
    p.Fill(Pixmap::Circle(64, 64, 63), [](float x, float y) {
        constexpr float kSolid = 44;
        constexpr float kEdge = 63;
        const float t =
            std::clamp((kEdge - std::hypot(x - 64, y - 64)) / (kEdge - kSolid), 0.f, 1.f);
        // Full strength of 0.55 up to 44 pixels from the centre, then a smooth fall to 0 at 63.
        // Halfway, at 53.5, t is 0.5 and the opacity 0.275.
        return Color{1, 1, 1, 0.55f * t * t * (3 - 2 * t)};
    });
    return p;
}

void RegisterDiceShadow(engine::SpriteLibrary& library) {
    // Round, as the disc it replaces: drawn the same however the piece turns.
    library.Register(
        "diceShadow", [] { return PaintDiceShadow(lightPage); }, 0, true);
}

}  // namespace

GameSprites::DiceSet GameSprites::diceSet() {
    return currentSet;
}

void GameSprites::SetDiceSet(DiceSet set) {
    if (set == currentSet) return;
    currentSet = set;
    auto& library = engine::SpriteLibrary::Instance();
    // Before the dice are registered, storing the set is enough: the first registration paints
    // with it.
    if (library.Has("dice1")) RegisterDice(library);
}

void GameSprites::SetLightPage(bool light) {
    if (light == lightPage) return;
    lightPage = light;
    auto& library = engine::SpriteLibrary::Instance();
    // Only the shadow depends on the page, so the other pictures stay as they are.
    if (library.Has("diceShadow")) RegisterDiceShadow(library);
}

void GameSprites::RegisterAll(engine::SpriteLibrary& library) {
    RegisterDice(library);
    RegisterDiceShadow(library);
    library.Register("hammer", PaintHammer);
    library.Register("trash", PaintTrash);
    library.Register("coin", PaintCoin);
    library.Register("bomb", PaintBomb);
    library.Register("pause", PaintPause);
    library.Register("sound", [] { return PaintSound(true); });
    library.Register("soundOff", [] { return PaintSound(false); });
    library.Register("rowHighlight", PaintRowHighlight);
}

void GameSprites::Register() {
    auto& library = engine::SpriteLibrary::Instance();
    // "dice1" stands for the whole set, so a second call adds nothing.
    if (!library.Has("dice1")) RegisterAll(library);
}

}  // namespace pipfold
