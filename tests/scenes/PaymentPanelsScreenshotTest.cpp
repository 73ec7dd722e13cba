// The coin store and the deposit panel drawn through the offscreen renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/sdl/OffscreenBackend.h"
#include "scenes/showcase/ShowcaseScenes.h"
#include "support/TempDir.h"

namespace pipfold::test {
namespace {

using engine::Color;

struct Shot {
    TempDir dir;
    engine::OffscreenBackend* shot = nullptr;
    std::unique_ptr<engine::Engine> engine;

    Shot(const char* scene, int frames) {
        engine::Paths::SetDataDirOverride(dir.path());
        std::string error;
        auto backend = engine::OffscreenBackend::Create(error);
        EXPECT_TRUE(backend) << error;
        shot = backend.get();
        engine::EngineOptions o;
        o.prefsPath = dir.File("prefs.sqlite3");
        engine = std::make_unique<engine::Engine>(std::move(backend), o);
        ShowcaseScenes::Register();
        engine->LoadSceneNow(scene);
        for (int i = 0; i < frames; ++i) engine->Step();
    }
    ~Shot() {
        engine.reset();
        engine::Paths::ClearDataDirOverride();
    }
    // Pixels of the rectangle (canvas pixels, origin bottom-left) close to `c`.
    [[nodiscard]] int Count(int x0, int y0, int x1, int y1, Color c) const {
        const float tolerance = 30.0f / 255;
        int n = 0;
        for (int y = y0; y < y1; y += 2) {
            for (int x = x0; x < x1; x += 2) {
                Color p = shot->PixelAt(x, y);
                if (std::abs(p.r - c.r) < tolerance && std::abs(p.g - c.g) < tolerance &&
                    std::abs(p.b - c.b) < tolerance) {
                    ++n;
                }
            }
        }
        return n;
    }
};

const Color kGreen = Color::FromRGBA8(0x3DBE6BFF);
const Color kBlue = Color::FromRGBA8(0x4A78D0FF);
const Color kGold = Color::FromRGBA8(0xFFC83DFF);
const Color kWhiteText = Color::FromRGBA8(0xF2F4FAFF);

// A panel: a button filled with its colour around a point, and the glyphs of
// a text in its rectangle (and far fewer in the band just below it).
struct PanelCase {
    const char* scene;
    int bx, by;  // the middle of a button
    Color button;
    int tx0, ty0, tx1, ty1;  // a text's rectangle
    Color text;
};

TEST(PaymentPanelsScreenshot, TheStoreAndTheDepositPanelShowTheirButtonsAndTexts) {
    const PanelCase cases[] = {
        // The store: the 1,000-coin pack's price button, the title "Coin Store".
        {"StoreShowcase", 310, 974, kGreen, 280, 1590, 800, 1690, kWhiteText},
        // The store: the 500-coin pack's button, the 1,000-coin pack's gold count.
        {"StoreShowcase", 770, 1294, kGreen, 250, 1094, 490, 1156, kGold},
        // The deposit panel over it: PayPal, the gold price.
        {"DepositShowcase", 540, 940, kBlue, 400, 1095, 680, 1175, kGold},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        Shot s(c.scene, 40);
        // Beside the label, inside the button.
        EXPECT_GT(s.Count(c.bx - 150, c.by - 20, c.bx - 70, c.by + 20, c.button), 200);
        int inside = s.Count(c.tx0, c.ty0, c.tx1, c.ty1, c.text);
        int area = (c.tx1 - c.tx0) * (c.ty1 - c.ty0) / 4;
        EXPECT_GT(inside, area / 20) << "glyphs: " << inside << " of " << area;
        EXPECT_LT(s.Count(c.tx0, c.ty0 - 40, c.tx1, c.ty0 - 30, c.text), inside / 4);
    }
}

}  // namespace
}  // namespace pipfold::test
