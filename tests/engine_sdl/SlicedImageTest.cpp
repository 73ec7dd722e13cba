// A nine-sliced picture drawn at fractional sizes and places stays whole: its
// pieces meet edge to edge, with no line of background between them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "OffscreenFrame.h"
#include "base/engine/ui/Image.h"

namespace pipfold::test {
namespace {

struct Case {
    float x, y, w, h, scale;
};

// Background pixels along the lines through the middle of the drawn
// rectangle, away from its rounded edges.
int GapsThroughTheMiddle(const Frame& f, const Case& c) {
    const float left = c.x;
    const float bottom = c.y;
    const float right = c.x + c.w * c.scale;
    const float top = c.y + c.h * c.scale;
    const int midX = static_cast<int>((left + right) / 2);
    const int midY = static_cast<int>((bottom + top) / 2);
    int gaps = 0;
    for (int x = static_cast<int>(std::ceil(left)) + 2; x < static_cast<int>(right) - 2; ++x) {
        gaps += Near(f.shot->PixelAt(x, midY), kBackground);
    }
    for (int y = static_cast<int>(std::ceil(bottom)) + 2; y < static_cast<int>(top) - 2; ++y) {
        gaps += Near(f.shot->PixelAt(midX, y), kBackground);
    }
    return gaps;
}

TEST(SlicedImage, PiecesMeetEdgeToEdgeAtAnyScale) {
    // Large ones are stretched piece by piece rather than put together once;
    // small ones are put together once per size.
    const std::vector<Case> cases{
        {10.37f, 200.61f, 1050, 1100, 0.9917f}, {14.5f, 180.25f, 1050, 1100, 1.0033f},
        {3.71f, 150.49f, 1040, 1080, 1.0271f},  {20.13f, 300.87f, 1060, 1060, 0.9779f},
        {120.4f, 700.3f, 500, 400, 0.8531f},    {99.66f, 410.08f, 700, 300, 1.1377f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.w << "x" << c.h << " at " << c.x << ", " << c.y << " scaled " << c.scale);
        Frame f;
        engine::GameObject* go = f.Ui("Panel", c.x, c.y, c.w, c.h);
        go->transform()->SetLocalScale({c.scale, c.scale, 1});
        auto* image = go->AddComponent<engine::Image>();
        image->sprite = {"panel", {1, 1}};
        image->type = engine::Image::Type::Sliced;
        image->color = {1, 0.8f, 0.2f, 1};
        f.engine->Step();
        EXPECT_EQ(GapsThroughTheMiddle(f, c), 0);
    }
}

}  // namespace
}  // namespace pipfold::test
