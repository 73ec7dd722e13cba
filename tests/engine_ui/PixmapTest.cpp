#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/engine/ui/Pixmap.h"

namespace pipfold::test {
namespace {

using engine::Color;
using engine::Pixmap;

std::uint8_t ExpectedAlpha(const Pixmap::Distance& shape, int x, int y) {
    float d = shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
    return static_cast<std::uint8_t>(std::lround(std::clamp(0.5f - d, 0.f, 1.f) * 255));
}

struct ShapeCase {
    std::string name;
    Pixmap::Distance shape;
};

// Painting visits only a box around each shape; every pixel outside it must
// really be uncovered, including the mitred points of sharp polygon corners.
TEST(Pixmap, PaintingCoversExactlyThePixelsTheShapeReaches) {
    std::vector<float> star;
    for (int i = 0; i < 3; ++i) {
        float a = static_cast<float>(i) * 2.0944f;
        star.push_back(32 + 30 * std::cos(a));
        star.push_back(32 + 30 * std::sin(a));
    }
    const std::vector<ShapeCase> cases = {
        {"circle", Pixmap::Circle(20.3f, 30.7f, 11.2f)},
        {"circle past the edge", Pixmap::Circle(60, 4, 12)},
        {"rounded rect", Pixmap::RoundedRect(5.5f, 9, 50, 40.2f, 9)},
        {"capsule", Pixmap::Capsule(8, 50, 55, 12, 4.5f)},
        {"ring", Pixmap::Ring(32, 32, 20, 3)},
        {"sharp triangle", Pixmap::Polygon({10, 30, 58, 31, 10, 33})},
        {"triangle", Pixmap::Polygon(star)},
        {"intersection", Pixmap::Intersect(Pixmap::Circle(24, 24, 16), Pixmap::Circle(40, 40, 16))},
        {"subtraction",
         Pixmap::Subtract(Pixmap::RoundedRect(8, 8, 56, 56, 6), Pixmap::Circle(32, 32, 14))},
        {"union", Pixmap::Union(Pixmap::Circle(14, 14, 9), Pixmap::Capsule(30, 50, 60, 50, 3))},
        {"rotated", Pixmap::Rotate(Pixmap::RoundedRect(20, 28, 60, 36, 2), 32, 32, 37)},
        {"moved and grown",
         Pixmap::Grow(Pixmap::Translate(Pixmap::Polygon({20, 20, 40, 20, 30, 26}), 3, 20), 2.5f)},
        {"plain function", [](float x, float y) { return std::fabs(x - y) - 2; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pixmap p(64, 64);
        p.Fill(c.shape, Color::white());
        int covered = 0;
        for (int y = 0; y < p.height(); ++y) {
            for (int x = 0; x < p.width(); ++x) {
                std::uint8_t want = ExpectedAlpha(c.shape, x, y);
                std::uint8_t got = p.data()[(y * p.width() + x) * 4 + 3];
                covered += got > 0;
                ASSERT_NEAR(got, want, 1) << "at " << x << ", " << y;
            }
        }
        EXPECT_GT(covered, 0);
        // Cutting the shape out of an opaque picture leaves the rest.
        Pixmap full(64, 64);
        full.Fill([](float, float) { return -1.f; }, Color::white());
        full.Erase(c.shape);
        for (int y = 0; y < full.height(); ++y) {
            for (int x = 0; x < full.width(); ++x) {
                ASSERT_NEAR(full.data()[(y * full.width() + x) * 4 + 3],
                            255 - ExpectedAlpha(c.shape, x, y), 1)
                    << "at " << x << ", " << y;
            }
        }
    }
}

TEST(Pixmap, ShapesBlendOverWhatIsThereWithAntiAliasedEdges) {
    Pixmap p(40, 40);
    p.Fill(Pixmap::RoundedRect(0, 0, 40, 40, 0), Color{0, 0, 1, 1});
    // A circle of radius 9.5 at (20, 20.5): its centre is fully red, a pixel
    // whose centre lies on the edge is half red over the blue, one outside stays blue.
    p.Fill(Pixmap::Circle(20, 20.5f, 9.5f), Color{1, 0, 0, 1});
    EXPECT_EQ(p.At(20, 20), (Color{1, 0, 0, 1}));
    Color edge = p.At(29, 20);  // centre (29.5, 20.5): exactly on the circle
    EXPECT_NEAR(edge.r, 0.5f, 1.f / 255);
    EXPECT_NEAR(edge.b, 0.5f, 1.f / 255);
    EXPECT_EQ(edge.a, 1);
    EXPECT_EQ(p.At(31, 20), (Color{0, 0, 1, 1}));
    // A gradient reads its colour from the pixel's height.
    Pixmap g(4, 40);
    g.Fill(Pixmap::RoundedRect(0, 0, 4, 40, 0),
           Pixmap::VerticalGradient(Color{1, 1, 1, 1}, Color{0, 0, 0, 1}, 0, 40));
    for (int y : {0, 19, 39}) EXPECT_NEAR(g.At(1, y).r, 1 - (y + 0.5f) / 40, 1.f / 255) << y;
}

TEST(Pixmap, ResamplingKeepsFlatColoursAndEdgesWithoutBleedingHiddenColour) {
    for (auto [w, h] : {std::pair{16, 16}, {7, 5}, {40, 3}, {3, 40}, {1, 1}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Pixmap flat(24, 24);
        flat.Fill(Pixmap::RoundedRect(-1, -1, 25, 25, 0), Color{0.2f, 0.6f, 1, 0.6f});
        Color want = flat.At(3, 3);
        Pixmap small = flat.Resized(w, h);
        ASSERT_EQ(small.width(), w);
        ASSERT_EQ(small.height(), h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) ASSERT_EQ(small.At(x, y), want) << x << ", " << y;
        }
    }
    // Left half opaque red, right half transparent green: the green must not show.
    Pixmap half(32, 8);
    half.Fill(Pixmap::RoundedRect(-1, -1, 16, 9, 0), Color{1, 0, 0, 1});
    half.Fill(Pixmap::RoundedRect(16, -1, 33, 9, 0), Color{0, 1, 0, 0.001f});
    for (int w : {4, 10, 13, 64}) {
        SCOPED_TRACE(w);
        Pixmap r = half.Resized(w, 4);
        EXPECT_EQ(r.At(0, 1), (Color{1, 0, 0, 1}));
        EXPECT_LT(r.At(w - 1, 1).a, 0.01f);
        bool partly = false;
        for (int x = 0; x < w; ++x) {
            Color c = r.At(x, 1);
            if (c.a > 0) {
                EXPECT_EQ(c.g, 0) << x;
            }
            partly = partly || (c.a > 0.1f && c.a < 0.9f);
        }
        // Where the edge falls inside an output pixel it comes out part covered.
        if (w == 13 || w == 64) {
            EXPECT_TRUE(partly);
        }
    }
}

}  // namespace
}  // namespace pipfold::test
