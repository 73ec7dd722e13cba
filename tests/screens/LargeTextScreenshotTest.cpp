#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/AccessSettings.h"
#include "deposit/PanelRoutes.h"
#include "deposit/card/CreditCardUI.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/sdl/OffscreenBackend.h"
#include "engine/ui/Text.h"
#include "scenes/AccessLook.h"
#include "scenes/showcase/PaymentShowcase.h"
#include "scenes/showcase/ShowcaseScenes.h"
#include "support/SceneShot.h"

namespace pipfold::test {
namespace {

std::vector<std::string> EveryScreen() {
    std::vector<std::string> names{ShowcaseScenes::kGame, PaymentShowcase::kStore,
                                   PaymentShowcase::kDeposit};
    for (const char* name : ShowcaseScenes::kScreens) names.emplace_back(name);
    return names;
}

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
    std::vector<std::string> screens = EveryScreen();
    const std::string cardForm = "the card form";
    screens.push_back(cardForm);
    for (const std::string& scene : screens) {
        SCOPED_TRACE(scene);
        const bool card = scene == cardForm;
        SceneShot s(card ? PaymentShowcase::kDeposit : scene.c_str(), 60, ShowcaseScenes::Register);
        if (card) {
            ASSERT_TRUE(PanelRoutes::Get().showCreditCard);
            NetWork::Commodity pack;
            pack.id = 2;
            pack.amount = 9.99;
            PanelRoutes::Get().showCreditCard(pack);
            s.Frames(30);
            ASSERT_NE(CreditCardUI::Instance(), nullptr);
        }
        AccessSettings largest;
        largest.textSize = AccessSettings::kTextSizes.back();
        AccessLook::Apply(largest);
        engine::TextFitter& fitter = s.shot->drawer().fitter();
        fitter.SetChecking(true);
        s.Frames(2);
        EXPECT_TRUE(fitter.overflowing().empty()) << Joined(fitter.overflowing());
        // Kept to look at, where the build asks for pictures.
        if (const char* out = std::getenv("PIPFOLD_TEST_BINARY_DIR"); out && card) {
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
