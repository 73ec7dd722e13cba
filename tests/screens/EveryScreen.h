#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/showcase/PaymentShowcase.h"
#include "scenes/showcase/ShowcaseScenes.h"
#include "support/SceneShot.h"
#include "ui/deposit/card/CreditCardUI.h"
#include "ui/deposit/routes/PanelRoutes.h"

namespace pipfold::test {

// The card form has no picture scene of its own: it opens over the deposit panel.
inline const std::string kCardFormScreen = "the card form";

// Every screen whose texts are checked: the picture scenes, the store, the deposit
// panel and the card form.
inline std::vector<std::string> EveryScreen() {
    std::vector<std::string> names{ShowcaseScenes::kGame, PaymentShowcase::kStore,
                                   PaymentShowcase::kDeposit};
    for (const char* name : ShowcaseScenes::kScreens) names.emplace_back(name);
    names.push_back(kCardFormScreen);
    return names;
}

// The picture scene a screen of EveryScreen() is shown in.
inline const char* SceneOf(const std::string& screen) {
    return screen == kCardFormScreen ? PaymentShowcase::kDeposit : screen.c_str();
}

// Opens the card form over the deposit panel `s` shows.
inline void OpenCardForm(SceneShot& s) {
    ASSERT_TRUE(PanelRoutes::Get().showCreditCard);
    NetWork::Commodity pack;
    pack.id = 2;
    pack.amount = 9.99;
    PanelRoutes::Get().showCreditCard(pack);
    s.Frames(30);
    ASSERT_NE(CreditCardUI::Instance(), nullptr);
}

}  // namespace pipfold::test
