#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "OffscreenFrame.h"
#include "base/engine/sdl/TextFitter.h"
#include "base/engine/ui/Image.h"
#include "base/engine/ui/Text.h"
#include "base/engine/ui/UiLook.h"

namespace pipfold::test {
namespace {

struct ScaleGuard {
    explicit ScaleGuard(float scale) { engine::UiLook::SetTextScale(scale); }
    ~ScaleGuard() { engine::UiLook::SetTextScale(1); }
    ScaleGuard(const ScaleGuard&) = delete;
    ScaleGuard& operator=(const ScaleGuard&) = delete;
};

int Ink(const engine::OffscreenBackend& shot, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) n += shot.PixelAt(x, y).r > 0.5f;
    }
    return n;
}

// The size a text is drawn at, by scale, box and what the layout asks.
TEST(TextFit, ATextGrowsWithTheScaleWhereItFitsAndShrinksWhereItWouldNot) {
    struct Case {
        const char* name;
        std::string text;
        bool wrap;
        bool shrink;
        float w, h;
        float scale;
        int least, most;  // the size drawn, for a text of size 40
        bool fits;
    };
    const Case cases[] = {
        {"a short label at its own size", "Play", false, false, 600, 100, 1, 40, 40, true},
        {"a short label grows by the scale", "Play", false, false, 600, 100, 1.5f, 60, 60, true},
        {"a long line shrinks to its width", "A label far too long for its box", false, false, 520,
         100, 1.5f, 24, 45, true},
        {"a wrapped text shrinks to its height",
         "Words that wrap onto more lines than the box has room for at all", true, false, 600, 100,
         1.5f, 24, 45, true},
        {"at its own size a text that does not fit is left as it is",
         "A label far too long for its box", false, false, 300, 100, 1, 40, 40, false},
        {"unless its layout asks to shrink it", "A label far too long for its box", false, true,
         520, 100, 1, 24, 39, true},
        {"never below its share of its size", "Much too long for a tiny box", false, false, 80, 20,
         1.5f, 24, 24, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame f;
        ScaleGuard scale(c.scale);
        auto* text = f.Ui("Label", 100, 900, c.w, c.h)->AddComponent<engine::Text>();
        text->text = c.text;
        text->wrap = c.wrap;
        text->shrinkToFit = c.shrink;
        engine::TextFitter& fitter = f.drawer().fitter();
        fitter.SetChecking(true);
        f.engine->Step();
        const int size = fitter.SizeFor(*text, c.w, c.h);
        EXPECT_GE(size, c.least);
        EXPECT_LE(size, c.most);
        EXPECT_EQ(fitter.overflowing().empty(), c.fits);
        if (!c.fits) {
            ASSERT_EQ(fitter.overflowing().size(), 1u);
            EXPECT_EQ(fitter.overflowing()[0], "Canvas/Label");
        }
    }
}

// The renderer draws at the fitted size: the same word covers more pixels at
// 150 %, and a change of scale shows in the next frame.
TEST(TextFit, TheNextFrameDrawsTheTextAtTheNewScale) {
    Frame f;
    auto* text = f.Ui("Label", 100, 900, 800, 200)->AddComponent<engine::Text>();
    text->text = "Play";
    text->color = engine::Color::white();
    f.engine->Step();
    const int before = Ink(*f.shot, 100, 900, 900, 1100);
    ASSERT_GT(before, 100);
    {
        ScaleGuard scale(1.5f);
        f.engine->Step();
        const int after = Ink(*f.shot, 100, 900, 900, 1100);
        // Area grows with the square of the size.
        EXPECT_GT(after, before * 2);
        EXPECT_LT(after, before * 3);
    }
    f.engine->Step();
    EXPECT_EQ(Ink(*f.shot, 100, 900, 900, 1100), before);
}

// A theme's swaps show in the next frame on the background, a picture and a
// text alike, and clearing them gives back the frame as it was, pixel for pixel.
TEST(TextFit, TheNextFrameDrawsTheThemesColoursAndClearingThemRestoresIt) {
    const engine::Color red{1, 0, 0, 1};
    const engine::Color blue{0, 0, 1, 1};
    const engine::Color green{0, 1, 0, 1};
    Frame f;
    auto* image = f.Ui("Card", 100, 100, 200, 200)->AddComponent<engine::Image>();
    image->color = red;
    auto* text = f.Ui("Label", 100, 900, 800, 200)->AddComponent<engine::Text>();
    text->text = "Play";
    text->fontSize = 120;
    text->color = red;
    f.engine->Step();
    EXPECT_TRUE(Near(f.shot->PixelAt(200, 200), red));
    EXPECT_TRUE(Near(f.shot->PixelAt(1000, 1800), kBackground));
    const int redInk = Ink(*f.shot, 100, 900, 900, 1100);
    ASSERT_GT(redInk, 100);

    engine::UiLook::SetSwaps({{red, blue}, {kBackground, green}}, {{red, engine::Color::white()}});
    f.engine->Step();
    EXPECT_TRUE(Near(f.shot->PixelAt(200, 200), blue));
    EXPECT_TRUE(Near(f.shot->PixelAt(1000, 1800), green));
    // Now white, the letters light the green channel as well as the red.
    int whiteInk = 0;
    for (int y = 900; y < 1100; ++y) {
        for (int x = 100; x < 900; ++x) {
            const engine::Color c = f.shot->PixelAt(x, y);
            whiteInk += c.r > 0.5f && c.b > 0.5f;
        }
    }
    EXPECT_GT(whiteInk, redInk / 2);

    engine::UiLook::SetSwaps({}, {});
    f.engine->Step();
    EXPECT_TRUE(Near(f.shot->PixelAt(200, 200), red));
    EXPECT_TRUE(Near(f.shot->PixelAt(1000, 1800), kBackground));
    EXPECT_EQ(Ink(*f.shot, 100, 900, 900, 1100), redInk);
}

}  // namespace
}  // namespace pipfold::test
