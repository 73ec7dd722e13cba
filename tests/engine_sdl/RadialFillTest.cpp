// A radially filled picture (the level rings) is as smooth along its arc as
// the same picture drawn whole: not a small picture's pixels spread into stairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "OffscreenFrame.h"
#include "base/engine/ui/Image.h"

namespace pipfold::test {
namespace {

// The ring drawn whole, or filled all the way round.
void Ring(Frame& f, bool filled) {
    engine::GameObject* go = f.Ui("Ring", 340, 760, 400, 400);
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = {"ring", {1, 1}};
    image->color = {1, 0.8f, 0.2f, 1};
    if (filled) {
        image->type = engine::Image::Type::Filled;
        image->fillMethod = engine::Image::FillMethod::Radial360;
        image->fillOrigin = 2;
        image->SetFillAmount(1);
    }
    f.engine->Step();
}

TEST(RadialFill, TheFilledArcIsAsSmoothAsThePictureDrawnWhole) {
    Frame whole;
    Ring(whole, false);
    Frame filled;
    Ring(filled, true);
    int differ = 0;
    int inked = 0;
    auto gap = [](engine::Color a, engine::Color b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    };
    for (int y = 760; y < 1160; ++y) {
        for (int x = 340; x < 740; ++x) {
            const engine::Color b = filled.shot->PixelAt(x, y);
            inked += !Near(b, kBackground);
            // Half a pixel either way is the two ways of drawing, not stairs.
            float best = 1;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx)
                    best = std::min(best, gap(whole.shot->PixelAt(x + dx, y + dy), b));
            }
            differ += best > 24.f / 255;
        }
    }
    ASSERT_GT(inked, 10000) << "the ring is drawn";
    EXPECT_LT(differ, inked / 100) << differ << " of " << inked << " pixels differ";
}

}  // namespace
}  // namespace pipfold::test
