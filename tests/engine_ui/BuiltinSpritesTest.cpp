#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/BuiltinSprites.h"
#include "engine/ui/SpriteLibrary.h"

namespace pipfold::test {
namespace {

using engine::Color;
using engine::Pixmap;

// Connected blobs of pixels for which `is` holds (4-neighbourhood).
int CountBlobs(const Pixmap& p, bool (*is)(Color)) {
    std::vector<char> seen(static_cast<size_t>(p.width() * p.height()), 0);
    int blobs = 0;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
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

bool WhitePip(Color c) {
    return c.a > 0.9f && c.r > 0.93f && c.g > 0.93f && c.b > 0.93f;
}
bool GoldPip(Color c) {
    return c.a > 0.9f && c.r > 0.85f && c.g > 0.7f && c.b < 0.4f;
}

TEST(BuiltinSprites, EachDieShowsAsManyPipsAsItsValueOnItsOwnColour) {
    auto& lib = engine::SpriteLibrary::Instance();
    for (int v = 1; v <= 7; ++v) {
        SCOPED_TRACE(v);
        const auto* e = lib.Get("dice" + std::to_string(v));
        ASSERT_NE(e, nullptr);
        const Pixmap& p = e->pixmap;
        ASSERT_GT(p.width(), 100);
        EXPECT_EQ(CountBlobs(p, v == 7 ? GoldPip : WhitePip), v);
        // The body next to the top-left pip is the value's colour (within the face gradient).
        Color body = engine::BuiltinSprites::DiceColor(v);
        Color at = p.At(p.width() / 2, p.height() - 30);
        EXPECT_NEAR(at.r, body.r, 0.12f);
        EXPECT_NEAR(at.g, body.g, 0.12f);
        EXPECT_NEAR(at.b, body.b, 0.12f);
        // Rounded corners are transparent.
        EXPECT_EQ(p.At(1, 1).a, 0);
    }
}

TEST(BuiltinSprites, AllNamedPicturesPaintAndGameCodeCanReplaceThem) {
    auto& lib = engine::SpriteLibrary::Instance();
    for (const char* name :
         {"white", "tile", "panel", "button", "circle", "ring", "star", "hammer", "trash", "coin",
          "bomb", "pause", "sound", "soundOff", "particle", "rowHighlight"}) {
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
    auto before = lib.Get("star")->version;
    Pixmap red(2, 2);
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
                worst = std::max({worst, std::abs(a - p.At(n - 1 - y, x).a),
                                  std::abs(a - p.At(n - 1 - x, y).a)});
            }
        }
        EXPECT_LT(worst, 0.02f);
    }
    for (const char* name : {"white", "tile", "dice1", "panel", "star", "hammer", "particle"}) {
        EXPECT_FALSE(lib.Get(name)->round) << name;
    }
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
