/*
 * Builds the object tree of the main menu in one pass and hands the parts that change later to
 * MainMenuGUI and RankingGUI. Texts, images, buttons and positions are stored in their fields, and
 * the links are copied from ScreenLinks. Control comes back through the click handlers, most of
 * which look up a static instance when tapped. Objects that start hidden are built active and only
 * listed, save the continue button, which is switched off on the spot. Positions inside a parent
 * count from its lower left corner.
 */
#include "scenes/MenuLayout.h"

#include <functional>
#include <string>
#include <vector>

#include "base/engine/GameObject.h"
#include "base/engine/ui/RectMask.h"
#include "base/engine/ui/ScrollRect.h"
#include "base/platform/UrlOpener.h"
#include "board/progress/BestGames.h"
#include "scenes/PanelKit.h"
#include "scenes/ScenePictures.h"
#include "scenes/ScreenLinks.h"
#include "scenes/UiKit.h"
#include "ui/screens/MainMenuGUI.h"
#include "ui/screens/RankingGUI.h"
#include "ui/screens/SliderController.h"
#include "ui/screens/UIEvent.h"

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
// Centre of the icon buttons: at 150 high they span 95 to 245, which leaves 15 units to the page
// dots, whose box starts at 260.
constexpr float kIconRowY = 170;
constexpr float kBestY = 812;

// A round icon button with a caption below it.
engine::Button* IconButton(const std::string& name, Transform* parent, Vector2 center,
                           const std::string& icon, const ui::Key& caption,
                           std::function<void()> onClick, Color iconColor = Color::white()) {
    engine::Button* b =
        ui::ImageButton(name, parent, center, {150, 150}, "button", ui::kPanelDeep, onClick);
    // The middle of the button is {75, 75}, so the icon sits 5 units above it.
    ui::Picture("Icon", b->transform(), {75, 80}, {88, 88}, icon, iconColor);
    // The caption is a child of the parent, not of the button: hiding the button alone would leave
    // it standing. For a button at y 170 it is centred at 62. Without wrapping, a long translation
    // stays on one line.
    ui::Label("Caption", parent, center - Vector2{0, 108}, {220, 50}, caption, 32, kTextDim)->wrap =
        false;
    return b;
}

// A panel over the menu: the menu dims behind it and a tap beside the card,
// or on its close button, closes it; nothing under it can be pressed meanwhile.
GameObject* ModalCard(const std::string& name, Transform* parent, Vector2 size,
                      std::function<void()> close) {
    GameObject* root = ui::Full(name, parent);
    // Takes a copy of `close`, since the close button below moves the original away; with the two
    // swapped, the backdrop could get an empty function.
    ui::ImageButton("Backdrop", root->transform(), {layout::kCenterX, 960}, {1080, 1920}, "white",
                    Color{0, 0, 0, 0.6f}, close);
    // Build looks this object up by the name "Card" to fill it, so the name must stay the same in
    // both places.
    GameObject* card = Card("Card", root->transform(), panels::kCenter, size);
    // On a card 820 wide and 520 high the centre is {770, 470}; with 80 units across, the circle
    // keeps 10 units from the top and right edges.
    ui::ImageButton("Close", card->transform(), {size.x - 50, size.y - 50}, {80, 80}, "circle",
                    ui::kGrey, std::move(close))
        ->cancel = true;
    ui::Label("X", card->transform(), {size.x - 50, size.y - 50}, {80, 80}, "×", 56, kTextLight,
              true);
    return root;
}

}  // namespace

// Returns the menu component while its object is still active; the caller must deal with `hidden`,
// or the menu and its cards would all show at once.
MainMenuGUI* MenuLayout::Build(Transform* s, const ScreenLinks& links,
                               std::vector<engine::Ref<GameObject>>& hidden) {
    GameObject* menuGo = ui::Full("MainMenu", s);
    ui::AddImage(menuGo, "white", ui::kBackground);
    auto* menu = menuGo->AddComponent<MainMenuGUI>();
    Transform* m = menuGo->transform();

    // Coins in a pill at the top left.
    GameObject* coins = ui::Object("CoinsPill", m, {200, kTopBarY}, {300, 96});
    // Only decoration, so it lets taps through.
    ui::AddImage(coins, "panel", ui::kPanel)->raycastTarget = false;
    ui::Picture("CoinIcon", coins->transform(), {52, 48}, {68, 68}, "coin");
    menu->coinsText =
        ui::Label("Coins", coins->transform(), {180, 48}, {180, 80}, "0", 46, kGold, true);
    // The handler asks for the instance at the moment of the tap instead of holding on to `menu`,
    // so a tap without a living menu does nothing.
    menu->settingButton =
        ui::ImageButton("SettingsButton", m, {980, kTopBarY}, {110, 110}, "button", ui::kPanel, [] {
            if (MainMenuGUI::instance) {
                MainMenuGUI::instance->OnSettingsButtonClick();
            }
        });
    ui::Picture("Icon", menu->settingButton->transform(), {55, 58}, {70, 70}, "gear");

    ui::Label("Title", m, {layout::kCenterX, 1590}, {1000, 200}, "PIPFOLD", 160, kGold, true);
    ui::Label("Subtitle", m, {layout::kCenterX, 1460}, {900, 70}, ui::Key("menu_subtitle"), 48,
              kTextDim);

    // The level badge inside its progress ring, the level below it.
    GameObject* badge = ui::Object("LevelBadge", m, {layout::kCenterX, 1150}, {400, 400});
    ui::Picture("Track", badge->transform(), {200, 200}, {380, 380}, "ring",
                Color::FromRGBA8(0x3A4460FF));
    engine::Image* fill =
        ui::Picture("LevelFill", badge->transform(), {200, 200}, {380, 380}, "ring", kGold);
    // The fill has the place and size of the track and is drawn as a part of a circle. It starts
    // at zero, so only the track shows until an amount is set.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    fill->fillOrigin = 2;
    fill->SetFillAmount(0);
    menu->levelCircleFilled = fill;
    menu->levelLogo = ui::Picture("LevelLogo", badge->transform(), {200, 200}, {300, 300},
                                  ScenePictures::LevelBadge(0));
    // Pushed in badge order, so levelSprite[i] is the picture of LevelBadge(i); an index into one
    // serves for the other.
    for (int i = 0; i < ScenePictures::kLevelBadges; ++i) {
        menu->levelSprite.push_back({ScenePictures::LevelBadge(i), {1, 1}});
    }
    // Caption and number are aligned towards each other: the caption's box ends at 555 and the
    // number's starts at 565, so the two read as one line however many digits the level has.
    engine::Text* levelCaption = ui::Label("LevelCaption", m, {455, 905}, {200, 70},
                                           ui::Key("level_caption"), 44, kTextDim, true);
    levelCaption->alignment = engine::TextAnchor::MiddleRight;
    levelCaption->wrap = false;
    menu->levelText = ui::Label("Level", m, {655, 905}, {180, 90}, "1", 64, kTextLight, true);
    menu->levelText->alignment = engine::TextAnchor::MiddleLeft;

    // The three boxes of this row adjoin: the star from 370 to 430, the caption to 570, the score
    // to 810. Widening one means moving its neighbours.
    ui::Picture("Cup", m, {400, kBestY}, {60, 60}, "star", kGold);
    engine::Text* bestCaption = ui::Label("BestCaption", m, {500, kBestY}, {140, 60},
                                          ui::Key("best_caption"), 40, kTextDim, true);
    bestCaption->alignment = engine::TextAnchor::MiddleLeft;
    bestCaption->wrap = false;
    menu->scoreText = ui::Label("Best", m, {690, kBestY}, {240, 90}, "0", 60, kTextLight, true);
    menu->scoreText->alignment = engine::TextAnchor::MiddleLeft;

    // PLAY alone, or below Continue while a game is saved: both fit between
    // the best score and the tips.
    menu->playAlonePosition = {layout::kCenterX, 610};
    // With both buttons up, Continue spans 640 to 740 and PLAY 452 to 612. That leaves 27 units
    // below the score's box, 28 between the buttons and 22 above the tips, so neither can grow
    // much.
    menu->playBelowContinuePosition = {layout::kCenterX, 532};
    menu->playButton = ui::TextButton(
        "PlayButton", m, menu->playAlonePosition, {560, 160}, ui::Key("play"), ui::kGreen,
        [] {
            if (MainMenuGUI::instance) MainMenuGUI::instance->OnPlayButtonClick();
        },
        72);

    menu->continueButton = ui::TextButton(
        "ContinueButton", m, {layout::kCenterX, 690}, {560, 100}, ui::Key("continue"), ui::kBlue,
        [] {
            if (MainMenuGUI::instance) MainMenuGUI::instance->OnContinueButtonClick();
        },
        48);
    // Matches PLAY's first position, the one for standing alone; whoever shows this button must
    // also move PLAY down, or they overlap between 640 and 690.
    menu->continueButton->gameObject()->SetActive(false);

    // How to play, a page at a time.
    GameObject* tips = ui::Object("Tips", m, {layout::kCenterX, 365}, {900, 130});
    ui::AddImage(tips, "panel", ui::kPanel);
    // Cuts the content to this 900 wide window, so the neighbouring pages don't spill over the
    // menu.
    tips->AddComponent<engine::RectMask>();
    auto* scroll = tips->AddComponent<engine::ScrollRect>();
    // Three pages of 900 make 2700. Centred at 1350, the strip has its left edge on the window's,
    // so the first page shows at the start.
    GameObject* content = ui::Object("Content", tips->transform(), {1350, 65}, {2700, 130});
    scroll->content = content->GetComponent<engine::RectTransform>();
    // The menu is built before the controller loads the texts: the pages fill in when it does.
    const char* keys[3][2] = {{"tl1_1", "tl1_2"}, {"tl2_1", "tl2_2"}, {"tl3_1", "tl3_2"}};
    // Page centres fall at 450, 1350 and 2250, and a width of 840 leaves a margin of 30 on each
    // side. Another page needs a wider content, another pair of keys and another dot.
    for (int i = 0; i < 3; ++i) {
        ui::Localize(ui::Label("Page" + std::to_string(i + 1), content->transform(),
                               {450.0f + 900.0f * static_cast<float>(i), 65}, {840, 120}, "", 34,
                               kTextLight),
                     {keys[i][0], keys[i][1]});
    }
    tips->AddComponent<SliderController>();
    GameObject* dots = ui::Object("Point", m, {layout::kCenterX, 272}, {120, 24});
    // Dots at 20, 60 and 100 stand evenly in the 120 wide strip.
    for (int i = 0; i < 3; ++i) {
        ui::Picture("Dot" + std::to_string(i), dots->transform(),
                    {20.0f + 40.0f * static_cast<float>(i), 12}, {22, 22}, "circle");
    }

    // The four icons stand 220 apart, exactly the width of a caption's box, so the captions meet
    // without overlapping.
    menu->LeaderBoardButton =
        IconButton("LeaderboardButton", m, {220, kIconRowY}, "star", ui::Key("ranking"), [] {
            if (MainMenuGUI::instance) MainMenuGUI::instance->onLeaderboardButtonClick();
        });
    menu->shoppingButton = IconButton("Shop", m, {440, kIconRowY}, "coin", ui::Key("shop"), [] {
        if (UIEvent::instance) UIEvent::instance->OpenStore();
    });
    menu->moreGameButton =
        IconButton("MoreGameButton", m, {660, kIconRowY}, "dice6", ui::Key("more_games"), [] {
            if (MainMenuGUI::instance) MainMenuGUI::instance->LinkMoreGameInIOS();
        });
    engine::Button* share =
        IconButton("ShareButton", m, {880, kIconRowY}, "heart", ui::Key("follow_us"), [] {
            if (MainMenuGUI::instance) MainMenuGUI::instance->OnFacebookButtonClick();
        });
    (void)share;
    // Both platforms get the same link.
    menu->moreGameLinkInAndroid = links.moreGame;
    menu->moreGameLinkInIOS = links.moreGame;

    // The friends' leaderboard: a page of the social network, with a link to it.
    GameObject* rank = ModalCard("FriendRank", m, {820, 520}, [] {
        // Goes through the menu's field because the card does not exist yet when this handler is
        // made; the field is set right after.
        if (MainMenuGUI::instance && MainMenuGUI::instance->friendRankGUI) {
            MainMenuGUI::instance->friendRankGUI->SetActive(false);
        }
    });
    menu->friendRankGUI = rank;
    Transform* fr = rank->transform()->Find("Card");
    ui::Label("Title", fr, {410, 440}, {660, 80}, ui::Key("friends_title"), 56, kTextLight, true);
    ui::Label("Text", fr, {410, 320}, {740, 120}, ui::Key("friends_text"), 38, kTextDim);
    // The handler keeps its own copy of the address, as `links` is only a reference and may be
    // gone by the time of the tap.
    std::string facebook = links.facebook;
    ui::TextButton(
        "Open", fr, {410, 160}, {420, 120}, ui::Key("follow"), ui::kBlue,
        [facebook] { platform::UrlOpener::Current().Open(facebook); }, 46);
    hidden.emplace_back(rank);

    // The player's own best games, as the leaderboard keeps none.
    GameObject* ranking = ModalCard("Ranking", m, {820, 1060}, [] {
        if (RankingGUI::instance) RankingGUI::instance->Close();
    });
    // Sits on the full-screen root, not on the card, so it shares its object with the backdrop and
    // card it closes.
    auto* best = ranking->AddComponent<RankingGUI>();
    Transform* rc = ranking->transform()->Find("Card");
    ui::Label("Title", rc, {410, 975}, {660, 90}, ui::Key("ranking_title"), 56, kGold, true);
    // Row i is centred at 860 - 76 * i: 860, 784, 708 and so on, with 6 units between rows. Its
    // lower edge is at 825 - 76 * i, so the eleventh row still fits at 65 and a twelfth would
    // leave the card at -11.
    for (std::size_t i = 0; i < BestGames::kKept; ++i) {
        const float y = 860 - 76 * static_cast<float>(i);
        engine::Text* score = ui::Label("Score" + std::to_string(i + 1), rc, {250, y}, {380, 70},
                                        "", 44, kTextLight, true);
        score->alignment = engine::TextAnchor::MiddleLeft;
        engine::Text* date =
            ui::Label("Date" + std::to_string(i + 1), rc, {590, y}, {300, 70}, "", 34, kTextDim);
        date->alignment = engine::TextAnchor::MiddleRight;
        // Score and date are added in the same pass, so one index names the same row in both
        // lists.
        best->scoreTexts.emplace_back(score);
        best->dateTexts.emplace_back(date);
    }
    // Lies across the rows, from 460 to 660, so it would overlap any scores shown with it.
    engine::Text* empty =
        ui::Label("Empty", rc, {410, 560}, {700, 200}, ui::Key("ranking_empty"), 40, kTextDim);
    best->emptyText = empty->gameObject();
    hidden.emplace_back(ranking);

    menu->UIMask = ui::Full("MenuMask", m);
    hidden.emplace_back(menu->UIMask);
    menu->chinesePanel = ui::Full("ChinesePanel", m);
    hidden.emplace_back(menu->chinesePanel);
    // Unlike the full-size objects around it, this one is not listed in `hidden` and appears
    // together with the menu.
    menu->screenFly = ui::Full("ScreenFly", m);
    menu->screenFlyGUI = ui::Full("ScreenFlyGUI", m);
    hidden.emplace_back(menu->screenFlyGUI);
    // The parts above are listed on their own as well: hiding only the menu would bring them up
    // with it when it is shown.
    hidden.emplace_back(menuGo);
    return menu;
}

}  // namespace pipfold
