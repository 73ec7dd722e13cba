/*
 * Checks the pictures and sounds that the game registers in the engine's libraries, by looking at
 * the pixels and samples themselves. Each test first calls the matching Register and then looks
 * entries up by name. Dice are judged by counting separate patches of pip colour and by sampling
 * the body colour. Other pictures need only have something painted, and sounds are held to a range
 * of length and loudness.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/engine/audio/SoundLibrary.h"
#include "base/engine/ui/SpriteLibrary.h"
#include "core/GameSounds.h"
#include "core/GameSprites.h"

namespace pipfold {
namespace {

using engine::Color;
using engine::Pixmap;

// Connected blobs of pixels for which `is` holds (4-neighbourhood).
int CountBlobs(const Pixmap& p, bool (*is)(Color)) {
    // A flood fill with its own stack in place of recursion, so a large blob cannot exhaust the
    // call stack. A pixel is marked when it is pushed and not when it is popped, so it enters the
    // stack only once.
    std::vector<char> seen(static_cast<size_t>(p.width() * p.height()), 0);
    int blobs = 0;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            // Only a matching pixel that no earlier fill reached starts a new blob, which makes
            // the number of starts the number of blobs.
            if (seen[static_cast<size_t>(y * p.width() + x)] || !is(p.At(x, y))) continue;
            ++blobs;
            std::vector<std::pair<int, int>> stack{{x, y}};
            seen[static_cast<size_t>(y * p.width() + x)] = 1;
            while (!stack.empty()) {
                auto [cx, cy] = stack.back();
                stack.pop_back();
                const int dx[] = {1, -1, 0, 0};
                const int dy[] = {0, 0, 1, -1};
                for (int k = 0; k < 4; ++k) {
                    int nx = cx + dx[k];
                    int ny = cy + dy[k];
                    if (nx < 0 || ny < 0 || nx >= p.width() || ny >= p.height()) continue;
                    auto i = static_cast<size_t>(ny * p.width() + nx);
                    if (seen[i] || !is(p.At(nx, ny))) continue;
                    seen[i] = 1;
                    stack.emplace_back(nx, ny);
                }
            }
        }
    }
    return blobs;
}

// The thresholds are near full white, so the lighter parts of a coloured face do not count as
// pips.
bool WhitePip(Color c) {
    return c.a > 0.9f && c.r > 0.93f && c.g > 0.93f && c.b > 0.93f;
}
// Low blue is what tells gold from white: a white pip has blue above 0.93 and fails the limit of
// 0.4.
bool GoldPip(Color c) {
    return c.a > 0.9f && c.r > 0.85f && c.g > 0.7f && c.b < 0.4f;
}

TEST(GameArt, EachDieShowsAsManyPipsAsItsValueOnItsOwnColour) {
    GameSprites::Register();
    auto& lib = engine::SpriteLibrary::Instance();
    for (int v = 1; v <= 7; ++v) {
        SCOPED_TRACE(v);
        const auto* e = lib.Get("dice" + std::to_string(v));
        ASSERT_NE(e, nullptr);
        const Pixmap& p = e->pixmap;
        ASSERT_GT(p.width(), 100);
        // The seven is counted by its gold pips, the others by white ones. Pips that touched would
        // merge into one blob and make the count too low.
        EXPECT_EQ(CountBlobs(p, v == 7 ? GoldPip : WhitePip), v);
        // The body next to the top-left pip is the value's colour (within the face gradient).
        Color body = GameSprites::DiceColor(v);
        // Sampled at mid-width, 30 rows from the last one. The tolerance of 0.12 a channel leaves
        // room for the gradient.
        Color at = p.At(p.width() / 2, p.height() - 30);
        EXPECT_NEAR(at.r, body.r, 0.12f);
        EXPECT_NEAR(at.g, body.g, 0.12f);
        EXPECT_NEAR(at.b, body.b, 0.12f);
        // Rounded corners are transparent.
        EXPECT_EQ(p.At(1, 1).a, 0);
    }
}

TEST(GameArt, EveryGamePicturePaintsAndNoneIsRound) {
    GameSprites::Register();
    auto& lib = engine::SpriteLibrary::Instance();
    for (const char* name : {"dice1", "dice7", "hammer", "trash", "coin", "bomb", "pause", "sound",
                             "soundOff", "rowHighlight"}) {
        SCOPED_TRACE(name);
        const auto* e = lib.Get(name);
        ASSERT_NE(e, nullptr);
        int opaque = 0;
        for (int y = 0; y < e->pixmap.height(); ++y) {
            // The comparison adds 1 for each pixel more than half opaque, so a picture that is
            // registered but blank gives 0.
            for (int x = 0; x < e->pixmap.width(); ++x) opaque += e->pixmap.At(x, y).a > 0.5f;
        }
        EXPECT_GT(opaque, 0);
        EXPECT_FALSE(e->round);
    }
    // Values run from 1 to 7, so 0 and 8 are the nearest ones outside on either side, and both
    // must give the same fallback colour.
    EXPECT_EQ(GameSprites::DiceColor(0), GameSprites::DiceColor(8)) << "out of range is grey";
    EXPECT_NE(GameSprites::DiceColor(1), GameSprites::DiceColor(7));
}

TEST(GameArt, EveryGameSoundExistsAndIsShortAndAudible) {
    GameSounds::Register();
    for (const char* name : {"button", "explosion", "gameover", "gamestart", "merge", "mSpawn",
                             "wrongDrop", "delete", "UIButton", "born", "rotataion", "hammer"}) {
        SCOPED_TRACE(name);
        const engine::SoundClip* clip = engine::SoundLibrary::Instance().Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->seconds(), 0.05f);
        EXPECT_LT(clip->seconds(), 1.5f);
        // The peak is the largest absolute sample. Above 0.2 the sound can be heard, and up to 1.0
        // it stays within the range of the samples.
        float peak = 0;
        for (float v : clip->samples) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 1.0f);
    }
}

}  // namespace
}  // namespace pipfold
