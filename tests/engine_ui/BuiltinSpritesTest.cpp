/*
 * Checks the pictures the sprite library offers by name, and how registering under a name replaces
 * what was there. Pictures are judged by their pixels: each must have something opaque, and those
 * marked round must have matching alpha when turned or mirrored. Replacing a picture must raise
 * its version and must reset the round mark unless it is given again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/engine/ui/SpriteLibrary.h"

namespace pipfold::test {
namespace {

using engine::Color;
using engine::Pixmap;

TEST(BuiltinSprites, AllNamedPicturesPaintAndGameCodeCanReplaceThem) {
    auto& lib = engine::SpriteLibrary::Instance();
    for (const char* name :
         {"white", "tile", "panel", "button", "circle", "ring", "star", "particle"}) {
        SCOPED_TRACE(name);
        const auto* e = lib.Get(name);
        ASSERT_NE(e, nullptr);
        int opaque = 0;
        for (int y = 0; y < e->pixmap.height(); ++y) {
            for (int x = 0; x < e->pixmap.width(); ++x) opaque += e->pixmap.At(x, y).a > 0.5f;
        }
        EXPECT_GT(opaque, 0);
    }
    EXPECT_EQ(lib.Get("no-such-picture"), nullptr);
    // Copies the number, since the entry itself is replaced further down.
    auto before = lib.Get("star")->version;
    Pixmap red(2, 2);
    // The shape function returns -1 at each point, and negative means inside, so the whole pixmap
    // turns red.
    red.Fill([](float, float) { return -1.f; }, Color{1, 0, 0, 1});
    lib.RegisterPixmap("test-red", red);
    EXPECT_EQ(lib.Get("test-red")->pixmap.At(1, 1), (Color{1, 0, 0, 1}));
    lib.Register("star", [] { return Pixmap(3, 3); });
    EXPECT_GT(lib.Get("star")->version, before);
    EXPECT_EQ(lib.Get("star")->pixmap.width(), 3);
}

// A round picture is drawn unturned: it must really look the same turned a
// quarter and mirrored, and a replaced picture must not inherit the promise.
TEST(BuiltinSprites, OnlyPicturesThatLookTheSameTurnedAreRound) {
    auto& lib = engine::SpriteLibrary::Instance();
    for (const char* name : {"circle", "ring"}) {
        SCOPED_TRACE(name);
        const auto* e = lib.Get(name);
        ASSERT_TRUE(e->round);
        const Pixmap& p = e->pixmap;
        ASSERT_EQ(p.width(), p.height());
        int n = p.width();
        float worst = 0;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                float a = p.At(x, y).a;
                // Compares alpha with the quarter turn and the left-right mirror. With n = 8,
                // pixel (1, 2) is held against (5, 1) and (6, 2).
                worst = std::max({worst, std::abs(a - p.At(n - 1 - y, x).a),
                                  std::abs(a - p.At(n - 1 - x, y).a)});
            }
        }
        EXPECT_LT(worst, 0.02f);
    }
    for (const char* name : {"white", "tile", "panel", "star", "particle"}) {
        EXPECT_FALSE(lib.Get(name)->round) << name;
    }
    // The same disc is used for each registration, so the round mark can come only from how it is
    // registered, not from its pixels.
    auto disc = [] {
        Pixmap p(8, 8);
        p.Fill(Pixmap::Circle(4, 4, 3), Color::white());
        return p;
    };
    lib.Register("test-round", disc, 0, true);
    EXPECT_TRUE(lib.Get("test-round")->round);
    lib.Register("test-round", disc);
    EXPECT_FALSE(lib.Get("test-round")->round);
    lib.Register("test-round", disc, 0, true);
    lib.RegisterPixmap("test-round", disc());
    EXPECT_FALSE(lib.Get("test-round")->round);
}

}  // namespace
}  // namespace pipfold::test
