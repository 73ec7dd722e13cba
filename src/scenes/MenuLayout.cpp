#include "scenes/MenuLayout.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "platform/UrlOpener.h"
#include "scenes/PanelKit.h"
#include "scenes/ScenePictures.h"
#include "scenes/ScreenLinks.h"
#include "scenes/UiKit.h"
#include "screens/LanguageHelper.h"
#include "screens/MainMenuGUI.h"
#include "screens/SliderController.h"
#include "screens/UIEvent.h"

namespace pipfold {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using panels::Card;
using ui::kGold;
using ui::kTextDim;
using ui::kTextLight;

// The coins and the settings button along the top; the icon buttons along the bottom.
constexpr float kTopBarY = 1820;
constexpr float kIconRowY = 170;

// A round icon button with a caption below it.
engine::Button* IconButton(const std::string& name, Transform* parent, Vector2 center,
                           const std::string& icon, const std::string& caption,
                           std::function<void()> onClick, Color iconColor = Color::white()) {
    engine::Button* b =
        ui::ImageButton(name, parent, center, {150, 150}, "button", ui::kPanelDeep, onClick);
    ui::Picture("Icon", b->transform(), {75, 80}, {88, 88}, icon, iconColor);
    ui::Label("Caption", parent, center - Vector2{0, 108}, {220, 50}, caption, 32, kTextDim);
    return b;
}

}  // namespace

MainMenuGUI* MenuLayout::Build(Transform* s, const ScreenLinks& links,
                               std::vector<engine::Ref<GameObject>>& hidden) {
    GameObject* menuGo = ui::Full("MainMenu", s);
    ui::AddImage(menuGo, "white", ui::kBackground);
    auto* menu = menuGo->AddComponent<MainMenuGUI>();
    Transform* m = menuGo->transform();

    // Coins in a pill at the top left.
    GameObject* coins = ui::Object("CoinsPill", m, {200, kTopBarY}, {300, 96});
    ui::AddImage(coins, "panel", ui::kPanel)->raycastTarget = false;
    ui::Picture("CoinIcon", coins->transform(), {52, 48}, {68, 68}, "coin");
    menu->coinsText =
        ui::Label("Coins", coins->transform(), {180, 48}, {180, 80}, "0", 46, kGold, true);
    menu->settingButton =
        ui::ImageButton("SettingsButton", m, {980, kTopBarY}, {110, 110}, "button", ui::kPanel, [] {
            if (MainMenuGUI::instance) {
                MainMenuGUI::instance->OnSettingsButtonClick();
            }
        });
    ui::Picture("Icon", menu->settingButton->transform(), {55, 58}, {70, 70}, "gear");

    ui::Label("Title", m, {layout::kCenterX, 1590}, {1000, 200}, "PIPFOLD", 160, kGold, true);
    ui::Label("Subtitle", m, {layout::kCenterX, 1460}, {900, 70}, "merge the dice", 48, kTextDim);

    // The level badge inside its progress ring, the level below it.
    GameObject* badge = ui::Object("LevelBadge", m, {layout::kCenterX, 1150}, {400, 400});
    ui::Picture("Track", badge->transform(), {200, 200}, {380, 380}, "ring",
                Color::FromRGBA8(0x3A4460FF));
    engine::Image* fill =
        ui::Picture("LevelFill", badge->transform(), {200, 200}, {380, 380}, "ring", kGold);
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    fill->fillOrigin = 2;
    fill->SetFillAmount(0);
    menu->levelCircleFilled = fill;
    menu->levelLogo = ui::Picture("LevelLogo", badge->transform(), {200, 200}, {300, 300},
                                  ScenePictures::LevelBadge(0));
    for (int i = 0; i < ScenePictures::kLevelBadges; ++i) {
        menu->levelSprite.push_back({ScenePictures::LevelBadge(i), {1, 1}});
    }
    engine::Text* levelCaption =
        ui::Label("LevelCaption", m, {455, 905}, {200, 70}, "LEVEL", 44, kTextDim, true);
    levelCaption->alignment = engine::TextAnchor::MiddleRight;
    menu->levelText = ui::Label("Level", m, {655, 905}, {180, 90}, "1", 64, kTextLight, true);
    menu->levelText->alignment = engine::TextAnchor::MiddleLeft;

    ui::Picture("Cup", m, {400, 800}, {60, 60}, "star", kGold);
    engine::Text* bestCaption =
        ui::Label("BestCaption", m, {500, 800}, {140, 60}, "BEST", 40, kTextDim, true);
    bestCaption->alignment = engine::TextAnchor::MiddleLeft;
    menu->scoreText = ui::Label("Best", m, {690, 800}, {240, 90}, "0", 60, kTextLight, true);
    menu->scoreText->alignment = engine::TextAnchor::MiddleLeft;

    menu->playButton = ui::TextButton(
        "PlayButton", m, {layout::kCenterX, 610}, {560, 180}, "PLAY", ui::kGreen,
        [] {
            if (MainMenuGUI::instance) MainMenuGUI::instance->OnPlayButtonClick();
        },
        72);

    menu->continueButton = ui::TextButton(
        "ContinueButton", m, {layout::kCenterX, 728}, {420, 52}, "Continue", ui::kPanel,
        [] {
            if (MainMenuGUI::instance) MainMenuGUI::instance->OnContinueButtonClick();
        },
        40);
    menu->continueButton->gameObject()->SetActive(false);

    // How to play, a page at a time.
    GameObject* tips = ui::Object("Tips", m, {layout::kCenterX, 420}, {900, 150});
    ui::AddImage(tips, "panel", ui::kPanel);
    tips->AddComponent<engine::RectMask>();
    auto* scroll = tips->AddComponent<engine::ScrollRect>();
    GameObject* content = ui::Object("Content", tips->transform(), {1350, 75}, {2700, 150});
    scroll->content = content->GetComponent<engine::RectTransform>();
    // The menu is built before the controller loads the texts.
    LanguageHelper::SetLanguage("English");
    const char* keys[3][2] = {{"tl1_1", "tl1_2"}, {"tl2_1", "tl2_2"}, {"tl3_1", "tl3_2"}};
    for (int i = 0; i < 3; ++i) {
        std::string text = LanguageHelper::GetString(keys[i][0], "") + "\n" +
                           LanguageHelper::GetString(keys[i][1], "");
        ui::Label("Page" + std::to_string(i + 1), content->transform(),
                  {450.0f + 900.0f * static_cast<float>(i), 75}, {840, 140}, text, 34, kTextLight);
    }
    tips->AddComponent<SliderController>();
    GameObject* dots = ui::Object("Point", m, {layout::kCenterX, 318}, {120, 24});
    for (int i = 0; i < 3; ++i) {
        ui::Picture("Dot" + std::to_string(i), dots->transform(),
                    {20.0f + 40.0f * static_cast<float>(i), 12}, {22, 22}, "circle");
    }

    menu->LeaderBoardButton =
        IconButton("LeaderboardButton", m, {220, kIconRowY}, "star", "Ranking", [] {
            if (MainMenuGUI::instance) MainMenuGUI::instance->onLeaderboardButtonClick();
        });
    menu->shoppingButton = IconButton("Shop", m, {440, kIconRowY}, "coin", "Shop", [] {
        if (UIEvent::instance) UIEvent::instance->OpenStore();
    });
    menu->moreGameButton =
        IconButton("MoreGameButton", m, {660, kIconRowY}, "dice6", "More games", [] {
            if (MainMenuGUI::instance) MainMenuGUI::instance->LinkMoreGameInIOS();
        });
    engine::Button* share =
        IconButton("ShareButton", m, {880, kIconRowY}, "heart", "Follow us", [] {
            if (MainMenuGUI::instance) MainMenuGUI::instance->OnFacebookButtonClick();
        });
    (void)share;
    menu->moreGameLinkInAndroid = links.moreGame;
    menu->moreGameLinkInIOS = links.moreGame;

    // The friends' leaderboard: a page of the social network, with a link to it.
    GameObject* rank = Card("FriendRank", m, panels::kCenter, {820, 520});
    menu->friendRankGUI = rank;
    ui::Label("Title", rank->transform(), {410, 440}, {760, 80}, "Play with friends", 56,
              kTextLight, true);
    ui::Label("Text", rank->transform(), {410, 320}, {740, 120},
              "Follow Pipfold to see your friends' best scores here.", 38, kTextDim);
    std::string facebook = links.facebook;
    ui::TextButton(
        "Open", rank->transform(), {410, 160}, {420, 120}, "FOLLOW", ui::kBlue,
        [facebook] { platform::UrlOpener::Current().Open(facebook); }, 46);
    ui::ImageButton("Close", rank->transform(), {770, 470}, {80, 80}, "circle", ui::kGrey, [] {
        if (MainMenuGUI::instance && MainMenuGUI::instance->friendRankGUI) {
            MainMenuGUI::instance->friendRankGUI->SetActive(false);
        }
    })->cancel = true;
    ui::Label("X", rank->transform(), {770, 470}, {80, 80}, "×", 56, kTextLight, true);
    hidden.emplace_back(rank);

    menu->UIMask = ui::Full("MenuMask", m);
    hidden.emplace_back(menu->UIMask);
    menu->chinesePanel = ui::Full("ChinesePanel", m);
    hidden.emplace_back(menu->chinesePanel);
    menu->screenFly = ui::Full("ScreenFly", m);
    menu->screenFlyGUI = ui::Full("ScreenFlyGUI", m);
    hidden.emplace_back(menu->screenFlyGUI);
    hidden.emplace_back(menuGo);
    return menu;
}

}  // namespace pipfold
