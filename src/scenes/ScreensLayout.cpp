/*
 * Builds the screens under one canvas, then creates the GUIManager and gives it the pieces it
 * switches between. The links are read and the pictures registered first, because the layouts take
 * the links and name the pictures. The HUD is not built here, only passed on to the switcher.
 * Build itself switches nothing off: it collects objects in hidden, and the caller has to act on
 * that list.
 */
#include "scenes/ScreensLayout.h"

#include "base/engine/GameObject.h"
#include "base/engine/ui/Canvas.h"
#include "scenes/GameOverLayout.h"
#include "scenes/MenuLayout.h"
#include "scenes/PauseLayout.h"
#include "scenes/PurchaseMaskLayout.h"
#include "scenes/ScenePictures.h"
#include "scenes/ScreenLinks.h"
#include "scenes/SettingsLayout.h"
#include "scenes/SettlementLayout.h"
#include "scenes/ShareLayout.h"
#include "scenes/TutorialLayout.h"
#include "scenes/UiKit.h"
#include "ui/screens/GUIManager.h"
#include "ui/screens/InGameGUI.h"
#include "ui/screens/MainMenuGUI.h"
#include "ui/screens/MaskLayerController.h"
#include "ui/screens/PurchaseMaskGUI.h"
#include "ui/screens/SettingsGUI.h"
#include "ui/screens/ShareGUI.h"
#include "ui/screens/TutorialGUI.h"
#include "ui/screens/UIEvent.h"
#include "ui/social/RateManager.h"
#include "ui/social/ScreenshotHandler.h"
#include "ui/social/ShareManager.h"
#include "ui/social/SocialNetworksManager.h"

namespace pipfold {

namespace {

using engine::GameObject;

void AddSocialServices(const ScreenLinks& links) {
    GameObject* social = GameObject::Create("Social");
    auto* rate = social->AddComponent<RateManager>();
    // The configuration has a single rating link, so both platforms get the same address.
    rate->androidAppStoreUrl = links.rate;
    rate->iOSAppStoreUrl = links.rate;
    auto* networks = social->AddComponent<SocialNetworksManager>();
    networks->FacebookUrl = links.facebook;
    networks->TwitterUrl = links.twitter;
    networks->contactUsURL = links.contact;
    social->AddComponent<ShareManager>();
    social->AddComponent<ScreenshotHandler>();
}

}  // namespace

GUIManager* ScreensLayout::Build(InGameGUI* hud, std::vector<engine::Ref<GameObject>>& hidden) {
    const ScreenLinks links = ScreenLinks::Read();
    ScenePictures::Register();
    GameObject* screens = GameObject::Create("ScreensCanvas");
    screens->AddComponent<engine::Canvas>()->sortingOrder = 10;
    engine::Transform* s = screens->transform();
    screens->AddComponent<UIEvent>();

    MainMenuGUI* menu = MenuLayout::Build(s, links, hidden);

    // The dimming layer under the settings panel.
    GameObject* maskGo = ui::Full("Mask", s);
    ui::AddImage(maskGo, "white", engine::Color{0, 0, 0, 0.6f});
    auto* mask = maskGo->AddComponent<MaskLayerController>();
    // The layer has to exist before the settings panel is built, since that panel keeps a pointer
    // to it as its maskUI.
    hidden.emplace_back(maskGo);

    SettingsGUI* settings = SettingsLayout::Build(s, maskGo, links, hidden);
    TutorialGUI* tutorial = TutorialLayout::Build(s, hidden);
    PauseLayout::Build(s, hidden);
    // The switcher gets no pointer to the settlement; its buttons reach it through
    // AccountGameOver::instance.
    SettlementLayout::Build(s, links, hidden);
    ShareGUI* share = ShareLayout::Build(s, links, hidden);
    GameOverLayout::Build(s, hidden);
    PurchaseMaskGUI* purchase = PurchaseMaskLayout::Build(s, hidden);

    auto* gui = GameObject::Create("GUIManager")->AddComponent<GUIManager>();
    gui->mainMenuGUI = menu;
    gui->inGameGUI = hud;
    gui->tutorialGUI = tutorial;
    gui->shareGUI = share;
    gui->maskGUI = mask;
    gui->purchseGUI = purchase;
    gui->settingGUI = settings;
    // The menu holds the panel's object while the switcher holds its component; both mean the one
    // settings panel built above.
    menu->settingsGUI = settings->gameObject();

    AddSocialServices(links);
    return gui;
}

}  // namespace pipfold
