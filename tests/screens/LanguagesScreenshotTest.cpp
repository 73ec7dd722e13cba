#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deposit/PanelRoutes.h"
#include "deposit/card/CreditCardUI.h"
#include "engine/sdl/OffscreenBackend.h"
#include "scenes/showcase/PaymentShowcase.h"
#include "scenes/showcase/ShowcaseScenes.h"
#include "screens/LanguageHelper.h"
#include "support/SceneShot.h"

namespace pipfold::test {
namespace {

// In every shipped language every label of every screen stays inside its box
// (shrunk or wrapped as it asks). The language is changed on the screen already
// open, as the settings change it, so the labels that follow it are checked too.
TEST(LanguagesScreenshot, InEveryLanguageNoScreenHasATextOutOfItsBox) {
    std::vector<std::string> screens{ShowcaseScenes::kGame, PaymentShowcase::kStore,
                                     PaymentShowcase::kDeposit};
    for (const char* name : ShowcaseScenes::kScreens) screens.emplace_back(name);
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
        engine::TextFitter& fitter = s.shot->drawer().fitter();
        fitter.SetChecking(true);
        for (const auto& language : LanguageHelper::Languages()) {
            SCOPED_TRACE(language.file);
            LanguageHelper::SetLanguage(language.file);
            s.Frames(2);
            std::string out;
            for (const std::string& path : fitter.overflowing()) out += "\n  " + path;
            EXPECT_TRUE(fitter.overflowing().empty()) << out;
        }
        LanguageHelper::SetLanguage("English");
    }
}

}  // namespace
}  // namespace pipfold::test
