// The coin store and the deposit panel drawn through the offscreen renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "base/engine/Engine.h"
#include "base/engine/Paths.h"
#include "base/engine/sdl/OffscreenBackend.h"
#include "scenes/showcase/ShowcaseScenes.h"
#include "support/SceneShot.h"
#include "support/TempDir.h"

namespace pipfold::test {
namespace {

using engine::Color;

// A picture scene drawn through the offscreen renderer.
struct Shot : SceneShot {
    Shot(const char* scene, int frames) : SceneShot(scene, frames, ShowcaseScenes::Register) {}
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
        {"DepositShowcase", 540, 880, kBlue, 400, 1035, 680, 1115, kGold},
        // And the pack it is for, named above the price: two packs cost $5.
        {"DepositShowcase", 540, 880, kBlue, 400, 1255, 680, 1305, kWhiteText},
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
