#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "base/engine/sdl/OffscreenBackend.h"
#include "base/engine/ui/Text.h"
#include "core/AccessSettings.h"
#include "scenes/AccessLook.h"
#include "scenes/showcase/PaymentShowcase.h"
#include "scenes/showcase/ShowcaseScenes.h"
#include "screens/EveryScreen.h"
#include "support/SceneShot.h"
#include "ui/deposit/card/CreditCardUI.h"
#include "ui/deposit/routes/PanelRoutes.h"

namespace pipfold::test {
namespace {

std::string Joined(const std::vector<std::string>& paths) {
    std::string all;
    for (const std::string& p : paths) all += "\n  " + p;
    return all;
}

// At the largest text size every label of every screen stays inside its box
// (shrunk or wrapped as it asks), and the labels that had room did grow: the
// setting shows at once on the screen already open, without a reload. The
// card form is opened over the store's deposit panel.
TEST(LargeTextScreenshot, AtTheLargestSizeNoScreenHasATextOutOfItsBox) {
    for (const std::string& scene : EveryScreen()) {
        SCOPED_TRACE(scene);
        SceneShot s(SceneOf(scene), 60, ShowcaseScenes::Register);
        if (scene == kCardFormScreen) {
            ASSERT_NO_FATAL_FAILURE(OpenCardForm(s));
        }
        AccessSettings largest;
        largest.textSize = AccessSettings::kTextSizes.back();
        AccessLook::Apply(largest);
        engine::TextFitter& fitter = s.shot->drawer().fitter();
        fitter.SetChecking(true);
        s.Frames(2);
        EXPECT_TRUE(fitter.overflowing().empty()) << Joined(fitter.overflowing());
        // Kept to look at, where the build asks for pictures.
        if (const char* out = std::getenv("PIPFOLD_TEST_BINARY_DIR");
            out && scene == kCardFormScreen) {
            std::string error;
            s.shot->SavePng(std::string(out) + "/credit-card-form-150.png", error);
        }

        int shown = 0;
        int grown = 0;
        s.engine->ForEachComponent<engine::Text>([&](engine::Text& t) {
            if (!t.isActiveAndEnabled() || t.text.empty()) return;
            engine::Rect box = t.CanvasRect();
            ++shown;
            const int size = fitter.SizeFor(t, box.width, box.height);
            grown += size > t.fontSize;
        });
        EXPECT_GT(shown, 0);
        EXPECT_GT(grown * 2, shown) << grown << " of " << shown << " labels grew";
        AccessLook::Apply(AccessSettings{});
    }
}

}  // namespace
}  // namespace pipfold::test
