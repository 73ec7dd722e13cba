#include "scenes/ScreensLayout.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "platform/UrlOpener.h"
#include "scenes/PauseHotkey.h"
#include "scenes/ScenePictures.h"
#include "scenes/UiKit.h"
#include "screens/AccountGameOver.h"
#include "screens/GUIManager.h"
#include "screens/GameOverGUI.h"
#include "screens/InGameGUI.h"
#include "screens/LanguageHelper.h"
#include "screens/MainMenuGUI.h"
#include "screens/MaskLayerController.h"
#include "screens/Pause.h"
#include "screens/PauseGUI.h"
#include "screens/PurchaseMaskGUI.h"
#include "screens/SettingsGUI.h"
#include "screens/ShareGUI.h"
#include "screens/SliderController.h"
#include "screens/TutorialGUI.h"
#include "screens/UIEvent.h"
#include "social/RateManager.h"
#include "social/ScreenshotHandler.h"
#include "social/ShareManager.h"
#include "social/SocialNetworksManager.h"
#include "util/GameConfig.h"

namespace pipfold {

namespace {

using engine::AnimationClip;
using engine::AnimationEvent;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using ui::kGold;
using ui::kTextDim;
using ui::kTextLight;

const engine::Sprite kSoundOn{"sound", {1, 1}};
const engine::Sprite kSoundOff{"soundOff", {1, 1}};

// The addresses the screens open: configuration, with the support mail and
// the social page standing in for links a configuration leaves out.
struct Links {
    std::string rate, facebook, instagram, twitter, contact, moreGame;
};

Links ReadLinks() {
    Links l;
    GameConfigLoadResult loaded = GameConfig::Load();
    if (!loaded.config) {
        engine::Log::Warning("screens: " + loaded.error + "; the links stay closed");
        return l;
    }
    const GameConfig& c = *loaded.config;
    auto link = [&](const char* key, const std::string& fallback) {
        auto it = c.links.find(key);
        return it != c.links.end() && !it->second.empty() ? it->second : fallback;
    };
    l.facebook = link("facebook", "");
    l.rate = link("rate", "");
    l.instagram = link("instagram", l.facebook);
    l.twitter = link("twitter", l.facebook);
    l.moreGame = link("moreGame", l.facebook);
    l.contact = link("contact", c.serverEmail.empty() ? "" : "mailto:" + c.serverEmail);
    return l;
}

// A panel clip: scale keys, and calls at given times.
AnimationClip Clip(const char* name, std::vector<engine::Keyframe<Vector3>> scale,
                   std::vector<AnimationEvent> events = {}) {
    AnimationClip c(name);
    c.scale = std::move(scale);
    c.events = std::move(events);
    return c;
}

std::vector<engine::Keyframe<Vector3>> PopIn() {
    return {{0, {0.7f, 0.7f, 1}}, {0.18f, {1.05f, 1.05f, 1}}, {0.28f, {1, 1, 1}}};
}

std::vector<engine::Keyframe<Vector3>> PopOut() {
    return {{0, {1, 1, 1}}, {0.08f, {1.04f, 1.04f, 1}}, {0.2f, {0.7f, 0.7f, 1}}};
}

// A card: a rounded panel with a light rim.
GameObject* Card(const std::string& name, Transform* parent, Vector2 center, Vector2 size,
                 Color color = ui::kPanel) {
    GameObject* rim = ui::Object(name, parent, center, size);
    ui::AddImage(rim, "panel", Color::FromRGBA8(0x4A5678FF));
    GameObject* body = ui::Object("Body", rim->transform(), size / 2, size - Vector2{8, 8});
    ui::AddImage(body, "panel", color)->raycastTarget = false;
    return rim;
}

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

// ---- main menu -------------------------------------------------------------

MainMenuGUI* BuildMenu(Transform* s, const Links& links,
                       std::vector<engine::Ref<GameObject>>& hidden) {
    GameObject* menuGo = ui::Full("MainMenu", s);
    ui::AddImage(menuGo, "white", ui::kBackground);
    auto* menu = menuGo->AddComponent<MainMenuGUI>();
    Transform* m = menuGo->transform();

    // Coins in a pill at the top left.
    GameObject* coins = ui::Object("CoinsPill", m, {200, 1820}, {300, 96});
    ui::AddImage(coins, "panel", ui::kPanel)->raycastTarget = false;
    ui::Picture("CoinIcon", coins->transform(), {52, 48}, {68, 68}, "coin");
    menu->coinsText =
        ui::Label("Coins", coins->transform(), {180, 48}, {180, 80}, "0", 46, kGold, true);
    menu->settingButton =
        ui::ImageButton("SettingsButton", m, {980, 1820}, {110, 110}, "button", ui::kPanel, [] {
            if (MainMenuGUI::instance) {
                MainMenuGUI::instance->OnSettingsButtonClick();
            }
        });
    ui::Picture("Icon", menu->settingButton->transform(), {55, 58}, {70, 70}, "gear");

    ui::Label("Title", m, {540, 1590}, {1000, 200}, "PIPFOLD", 160, kGold, true);
    ui::Label("Subtitle", m, {540, 1460}, {900, 70}, "merge the dice", 48, kTextDim);

    // The level badge inside its progress ring, the level below it.
    GameObject* badge = ui::Object("LevelBadge", m, {540, 1150}, {400, 400});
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
        "PlayButton", m, {540, 610}, {560, 180}, "PLAY", ui::kGreen,
        [] {
            if (MainMenuGUI::instance) MainMenuGUI::instance->OnPlayButtonClick();
        },
        72);

    // How to play, a page at a time.
    GameObject* tips = ui::Object("Tips", m, {540, 420}, {900, 150});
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
    GameObject* dots = ui::Object("Point", m, {540, 318}, {120, 24});
    for (int i = 0; i < 3; ++i) {
        ui::Picture("Dot" + std::to_string(i), dots->transform(),
                    {20.0f + 40.0f * static_cast<float>(i), 12}, {22, 22}, "circle");
    }

    menu->LeaderBoardButton = IconButton("LeaderboardButton", m, {220, 170}, "star", "Ranking", [] {
        if (MainMenuGUI::instance) MainMenuGUI::instance->onLeaderboardButtonClick();
    });
    menu->shoppingButton = IconButton("ShopButton", m, {440, 170}, "coin", "Shop", [] {
        if (UIEvent::instance) UIEvent::instance->OpenStore();
    });
    menu->moreGameButton = IconButton("MoreGameButton", m, {660, 170}, "dice6", "More games", [] {
        if (MainMenuGUI::instance) MainMenuGUI::instance->LinkMoreGameInIOS();
    });
    engine::Button* share = IconButton("ShareButton", m, {880, 170}, "heart", "Follow us", [] {
        if (MainMenuGUI::instance) MainMenuGUI::instance->OnFacebookButtonClick();
    });
    (void)share;
    menu->moreGameLinkInAndroid = links.moreGame;
    menu->moreGameLinkInIOS = links.moreGame;

    // The friends' leaderboard: a page of the social network, with a link to it.
    GameObject* rank = Card("FriendRank", m, {540, 1000}, {820, 520});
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
    });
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

// ---- settings --------------------------------------------------------------

engine::Button* SettingRow(const std::string& name, Transform* parent, float y,
                           const std::string& icon, const std::string& text, Color color,
                           std::function<void()> onClick, engine::Text** label = nullptr) {
    engine::Button* b =
        ui::ImageButton(name, parent, {390, y}, {640, 118}, "button", color, std::move(onClick));
    ui::Picture("Icon", b->transform(), {70, 62}, {72, 72}, icon);
    engine::Text* t =
        ui::Label("Label", b->transform(), {360, 62}, {460, 90}, text, 44, kTextLight, true);
    t->alignment = engine::TextAnchor::MiddleLeft;
    if (label) *label = t;
    return b;
}

SettingsGUI* BuildSettings(Transform* s, GameObject* maskGo, const Links& links,
                           std::vector<engine::Ref<GameObject>>& hidden) {
    GameObject* root = ui::Full("Settings", s);
    auto* settings = root->AddComponent<SettingsGUI>();
    auto* anim = root->AddComponent<engine::Animation>();
    anim->defaultClip = "S1";
    anim->AddClip(Clip("S1", PopIn()));
    anim->AddClip(Clip("S2", PopOut(), {{0.2f, [] {
                                             if (GUIManager::instance) {
                                                 GUIManager::instance->CloseSettingGUI();
                                             }
                                         }}}));
    GameObject* panel = Card("SettingsPanel", root->transform(), {540, 960}, {780, 1120});
    Transform* p = panel->transform();
    settings->settingText =
        ui::Label("Title", p, {390, 1030}, {600, 110}, "", 72, kTextLight, true);
    settings->closeButton =
        ui::ImageButton("CloseButton", p, {710, 1050}, {90, 90}, "circle", ui::kGrey, [] {
            if (SettingsGUI::instance) {
                SettingsGUI::instance->CloseSettingGUI();
            }
        });
    ui::Label("X", settings->closeButton->transform(), {45, 47}, {90, 90}, "×", 60, kTextLight,
              true);

    engine::Button* sound = SettingRow("SoundButton", p, 880, "sound", "Sound", ui::kGreen, [] {
        if (SettingsGUI::instance) SettingsGUI::instance->onSoundButtonClick();
    });
    settings->audioButtonImage =
        sound->transform()->Find("Icon")->gameObject()->GetComponent<engine::Image>();
    settings->audioButtonImageEnabled = kSoundOn;
    settings->audioButtonImageDisabled = kSoundOff;
    engine::Text* contact = nullptr;
    SettingRow(
        "ContactButton", p, 740, "mail", "", ui::kBlue,
        [] {
            if (SettingsGUI::instance) SettingsGUI::instance->onContactUsButtonClick();
        },
        &contact);
    settings->contactText = contact;
    SettingRow("RateButton", p, 600, "star", "Rate Pipfold", ui::kOrange, [] {
        if (SettingsGUI::instance) SettingsGUI::instance->OnClickLeaderBoard();
    });
    SettingRow("FacebookButton", p, 460, "heart", "Facebook", ui::kPanelDeep, [] {
        if (SettingsGUI::instance) SettingsGUI::instance->onFacebookButtonClick();
    });
    SettingRow("InstagramButton", p, 320, "camera", "Instagram", ui::kPanelDeep, [] {
        if (SettingsGUI::instance) SettingsGUI::instance->OnInstagramClick();
    });
    SettingRow("MoreGamesButton", p, 180, "dice6", "More games", ui::kPanelDeep, [] {
        if (SettingsGUI::instance) SettingsGUI::instance->OpenGamePager();
    });
    settings->restoreText =
        ui::Label("RestoreText", p, {390, 70}, {600, 60}, "Purchases restored", 34, kTextDim);
    settings->facebookLink = links.facebook;
    settings->InstagramLink = links.instagram;
    settings->GameLinkOfAndroid = links.moreGame;
    settings->GameLinkOfIOS = links.moreGame;
    settings->maskUI = maskGo;
    hidden.emplace_back(root);
    return settings;
}

// ---- tutorial --------------------------------------------------------------

TutorialGUI* BuildTutorial(Transform* s, std::vector<engine::Ref<GameObject>>& hidden) {
    GameObject* tutGo = ui::Full("Tutorial", s);
    auto* tutorial = tutGo->AddComponent<TutorialGUI>();
    auto page = [&](const char* name, const char* title) {
        GameObject* p = Card(name, tutGo->transform(), {540, 1000}, {900, 820});
        ui::Label("Title", p->transform(), {450, 740}, {800, 100}, title, 64, kGold, true);
        return p;
    };
    GameObject* p1 = page("Pager1", "How to play");
    Transform* t1 = p1->transform();
    for (int i = 0; i < 3; ++i) {
        ui::Picture("Die" + std::to_string(i), t1, {95, 560.0f - 200.0f * static_cast<float>(i)},
                    {110, 110}, "dice" + std::to_string(i + 2));
    }
    tutorial->img1Text1 = ui::Label("Text1", t1, {510, 560}, {700, 180}, "", 40);
    tutorial->img1Text2 = ui::Label("Text2", t1, {510, 360}, {700, 180}, "", 40);
    tutorial->img1Text3 = ui::Label("Text3", t1, {510, 160}, {700, 180}, "", 40);
    for (auto* t : {&tutorial->img1Text1, &tutorial->img1Text2, &tutorial->img1Text3}) {
        (*t)->alignment = engine::TextAnchor::MiddleLeft;
    }
    GameObject* p2 = page("Pager2", "The trash bin");
    ui::Picture("Icon", p2->transform(), {450, 520}, {220, 220}, "trash");
    tutorial->img2text = ui::Label("Text", p2->transform(), {450, 240}, {820, 260}, "", 46);
    GameObject* p3 = page("Pager3", "The bomb");
    ui::Picture("Icon", p3->transform(), {450, 520}, {220, 220}, "bomb");
    tutorial->img3text = ui::Label("Text", p3->transform(), {450, 240}, {820, 260}, "", 46);
    GameObject* p4 = page("Pager4", "The hammer");
    ui::Picture("Icon", p4->transform(), {450, 540}, {200, 200}, "hammer");
    tutorial->shovelTutoriaText1 =
        ui::Label("Text1", p4->transform(), {450, 330}, {820, 140}, "", 46);
    tutorial->shovelTutoriaText2 =
        ui::Label("Text2", p4->transform(), {450, 180}, {820, 140}, "", 40, kTextDim);
    tutorial->pager1 = p1;
    tutorial->pager2 = p2;
    tutorial->pager3 = p3;
    tutorial->pager4 = p4;
    ui::Label("TapToClose", tutGo->transform(), {540, 1480}, {800, 60}, "Tap anywhere to play", 40,
              kTextDim);
    GameObject* hint = ui::Object("TutorialMask", tutGo->transform(), {540, 440}, {10, 10});
    tutorial->mask = hint;
    hidden.emplace_back(tutGo);
    return tutorial;
}

// ---- pause -----------------------------------------------------------------

void BuildPause(Transform* s, std::vector<engine::Ref<GameObject>>& hidden) {
    GameObject* root = ui::Full("Pause", s);
    auto* pause = root->AddComponent<Pause>();
    root->AddComponent<PauseHotkey>();
    GameObject* panel = Card("PausePanel", root->transform(), {540, 980}, {760, 900});
    auto* buttons = panel->AddComponent<PauseGUI>();
    auto* anim = root->AddComponent<engine::Animation>();
    engine::Ref<PauseGUI> gui(buttons);
    anim->AddClip(Clip("P1", PopIn(), {{0, [gui] {
                                            if (gui) gui->Activate();
                                        }}}));
    // Only a panel that is up goes down: P2 also plays when a game restarts
    // from elsewhere, and must not clear a pause the store or hammer holds.
    anim->AddClip(Clip("P2", PopOut(), {{0.2f, [gui] {
                                             if (gui && gui->gameObject()->activeSelf()) {
                                                 gui->Deactivate();
                                             }
                                         }}}));
    Transform* p = panel->transform();
    pause->pauseText = ui::Label("Title", p, {380, 790}, {600, 120}, "", 84, kTextLight, true);
    engine::Button* sound =
        ui::ImageButton("SoundButton", p, {660, 800}, {100, 100}, "button", ui::kPanelDeep, [] {
            if (Pause::instance) {
                Pause::instance->onSoundButtonClick();
            }
        });
    engine::Image* icon = ui::Picture("Icon", sound->transform(), {50, 52}, {66, 66}, "sound");
    pause->audioButtonImage = icon;
    pause->audioButtonImageEnabled = kSoundOn;
    pause->audioButtonImageDisabled = kSoundOff;
    buttons->audioButtonImage = icon;
    buttons->audioButtonImageEnabled = kSoundOn;
    buttons->audioButtonImageDisabled = kSoundOff;
    ui::TextButton("Resume", p, {380, 590}, {540, 150}, "RESUME", ui::kGreen, [] {
        if (PauseGUI::instance) PauseGUI::instance->OnCloseButtonClick();
    });
    ui::TextButton("Restart", p, {380, 400}, {540, 150}, "RESTART", ui::kBlue, [] {
        if (PauseGUI::instance) PauseGUI::instance->OnRefreshButtonClick();
    });
    ui::TextButton("Home", p, {380, 210}, {540, 150}, "HOME", ui::kGrey, [] {
        if (PauseGUI::instance) PauseGUI::instance->OnHomeButtonClick();
    });
    hidden.emplace_back(panel);
}

// ---- settlement ------------------------------------------------------------

void BuildSettlement(Transform* s, const Links& links,
                     std::vector<engine::Ref<GameObject>>& hidden) {
    GameObject* panel = Card("AccountPanel", s, {540, 1000}, {860, 940});
    auto* account = panel->AddComponent<AccountGameOver>();
    Transform* p = panel->transform();
    auto* anim = panel->AddComponent<engine::Animation>();
    engine::Ref<AccountGameOver> self(account);
    auto hideOffer = [self] {
        if (!self) return;
        if (self->watchAds) self->watchAds->SetActive(false);
        if (self->doubleSign) self->doubleSign->SetActive(false);
    };
    // With double coins the panel shows the doubled figure by itself; without,
    // it offers the ad and waits for the player.
    anim->AddClip(Clip("A1", PopIn(),
                       {{0, hideOffer},
                        {0.05f,
                         [self] {
                             if (self && self->doubleSign) self->doubleSign->SetActive(true);
                         }},
                        {0.35f, [self] {
                             if (!self) return;
                             self->OpenTheGameOverGUI();
                             self->PlayAni();
                         }}}));
    anim->AddClip(Clip("A10", PopIn(), {{0, hideOffer}, {0.35f, [self] {
                                                             if (self) self->OpenTheGameOverGUI();
                                                         }}}));
    anim->AddClip(Clip("A2", PopOut(), {{0.2f, [self] {
                                             if (self) self->gameObject()->SetActive(false);
                                         }}}));
    account->titleText = ui::Label("Title", p, {430, 850}, {760, 110}, "", 70, kTextLight, true);
    ui::Label("GameOver", p, {430, 760}, {760, 70}, "No more room on the board", 40, kTextDim);
    ui::Picture("Coin", p, {250, 590}, {130, 130}, "coin");
    account->scoreText = ui::Label("Coins", p, {500, 590}, {320, 150}, "0", 120, kGold, true);
    account->scoreText->alignment = engine::TextAnchor::MiddleLeft;
    GameObject* sign = ui::Object("DoubleSign", p, {720, 660}, {130, 80});
    ui::AddImage(sign, "panel", ui::kOrange)->raycastTarget = false;
    ui::Label("Text", sign->transform(), {65, 40}, {130, 80}, "×2", 48, kTextLight, true);
    account->doubleSign = sign;

    GameObject* offer = ui::Object("WatchAds", p, {430, 390}, {760, 180});
    ui::AddImage(offer, "panel", ui::kPanelDeep)->raycastTarget = false;
    ui::Label("Question", offer->transform(), {250, 90}, {440, 150},
              "Double your coins with a short video?", 36, kTextLight);
    engine::Button* sure =
        ui::TextButton("Sure", offer->transform(), {610, 90}, {230, 120}, "", ui::kOrange, [] {
            if (AccountGameOver::instance) {
                AccountGameOver::instance->WatchAds();
            }
        });
    account->watchAdsText =
        sure->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>();
    account->watchAds = offer;
    ui::TextButton("Collect", p, {430, 160}, {500, 150}, "COLLECT", ui::kGreen, [] {
        if (AccountGameOver::instance) AccountGameOver::instance->CloseAccountGUI();
    });

    GameObject* comment = Card("Comment", p, {430, 1070}, {760, 170}, ui::kPanelDeep);
    ui::Label("Text", comment->transform(), {260, 85}, {460, 130}, "Enjoying Pipfold?", 40);
    ui::TextButton(
        "Rate", comment->transform(), {620, 85}, {220, 110}, "RATE", ui::kBlue,
        [] {
            if (AccountGameOver::instance) AccountGameOver::instance->WriteComment();
        },
        40);
    account->comment = comment;
    account->commentUrlOfAndroid = links.rate;
    account->commentUrlOfIOS = links.rate;
    hidden.emplace_back(comment);
    hidden.emplace_back(panel);
}

// ---- results panels --------------------------------------------------------

engine::Text* Stat(Transform* p, const std::string& name, float x, float y,
                   const std::string& caption, engine::Ref<engine::Text>* captionText = nullptr) {
    engine::Text* c = ui::Label(name + "Caption", p, {x, y + 50}, {320, 50}, caption, 34, kTextDim);
    if (captionText) *captionText = c;
    return ui::Label(name, p, {x, y - 20}, {320, 90}, "0", 70, kTextLight, true);
}

ShareGUI* BuildShare(Transform* s, const Links& links,
                     std::vector<engine::Ref<GameObject>>& hidden) {
    GameObject* panel = Card("ShareGUI", s, {540, 1000}, {860, 1000});
    auto* share = panel->AddComponent<ShareGUI>();
    Transform* p = panel->transform();
    ui::Label("Title", p, {430, 920}, {760, 100}, "Results", 72, kGold, true);
    share->ScoreText = Stat(p, "Score", 230, 760, "", &share->score);
    share->mergedText = Stat(p, "Merged", 630, 760, "", &share->merged);
    share->coinsText = Stat(p, "Coins", 230, 560, "Coins");
    share->HighScore = Stat(p, "Best", 630, 560, "Best");
    share->restart = ui::TextButton("Restart", p, {230, 330}, {340, 140}, "AGAIN", ui::kGreen,
                                    [share] { share->OnCilckRestartButton(); });
    share->home = ui::TextButton("Home", p, {630, 330}, {340, 140}, "HOME", ui::kGrey,
                                 [share] { share->OnClickHomeButton(); });
    share->store = ui::TextButton(
        "Store", p, {230, 150}, {340, 120}, "SHOP", ui::kOrange, [share] { share->OpenStore(); },
        44);
    share->shareButtons.emplace_back(ui::TextButton(
        "Follow", p, {630, 150}, {340, 120}, "FOLLOW", ui::kBlue,
        [share] { share->OnFacebookComment(); }, 44));
    share->facebookLink = links.facebook;
    share->moreGame = ui::Object("MoreGame", p, {430, 40}, {10, 10});
    hidden.emplace_back(panel);
    return share;
}

void BuildGameOver(Transform* s, std::vector<engine::Ref<GameObject>>& hidden) {
    GameObject* panel = Card("GameOverGUI", s, {540, 1000}, {860, 1100});
    auto* results = panel->AddComponent<GameOverGUI>();
    Transform* p = panel->transform();
    ui::Label("Title", p, {430, 1020}, {760, 100}, "Well played", 72, kGold, true);
    GameObject* shot = ui::Object("Screenshot", p, {430, 780}, {330, 330});
    ui::AddImage(shot, "panel", ui::kPanelDeep)->raycastTarget = false;
    results->screenshotImage = shot;
    results->scoreText = Stat(p, "Score", 230, 530, "Score");
    results->mergedText = Stat(p, "Merged", 630, 530, "Merged");
    results->coinsText = Stat(p, "Coins", 230, 350, "Coins");
    engine::Image* ring = ui::Picture("LevelFill", p, {630, 340}, {170, 170}, "ring", kGold);
    ring->type = engine::Image::Type::Filled;
    ring->fillMethod = engine::Image::FillMethod::Radial360;
    ring->fillOrigin = 2;
    results->levelCircleFilled = ring;
    results->levelText = ui::Label("Level", p, {630, 340}, {150, 90}, "1", 60, kTextLight, true);
    ui::TextButton("Restart", p, {230, 150}, {340, 140}, "AGAIN", ui::kGreen,
                   [results] { results->OnRestartButtonClick(); });
    ui::TextButton("Home", p, {630, 150}, {340, 140}, "HOME", ui::kGrey,
                   [results] { results->OnHomeButtonClick(); });
    hidden.emplace_back(panel);
}

// ---- services --------------------------------------------------------------

void AddSocialServices(const Links& links) {
    GameObject* social = GameObject::Create("Social");
    auto* rate = social->AddComponent<RateManager>();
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

void ScreensLayout::Build(InGameGUI* hud, std::vector<engine::Ref<GameObject>>& hidden) {
    const Links links = ReadLinks();
    ScenePictures::Register();
    GameObject* screens = GameObject::Create("ScreensCanvas");
    screens->AddComponent<engine::Canvas>()->sortingOrder = 10;
    Transform* s = screens->transform();
    screens->AddComponent<UIEvent>();

    MainMenuGUI* menu = BuildMenu(s, links, hidden);

    GameObject* maskGo = ui::Full("Mask", s);
    ui::AddImage(maskGo, "white", Color{0, 0, 0, 0.6f});
    auto* mask = maskGo->AddComponent<MaskLayerController>();
    hidden.emplace_back(maskGo);

    SettingsGUI* settings = BuildSettings(s, maskGo, links, hidden);
    TutorialGUI* tutorial = BuildTutorial(s, hidden);
    BuildPause(s, hidden);
    BuildSettlement(s, links, hidden);
    ShareGUI* share = BuildShare(s, links, hidden);
    BuildGameOver(s, hidden);

    GameObject* purchaseGo = ui::Full("PurchaseMask", s);
    ui::AddImage(purchaseGo, "white", Color{0, 0, 0, 0.6f});
    auto* purchase = purchaseGo->AddComponent<PurchaseMaskGUI>();
    GameObject* purchaseMask = ui::Full("Mask", purchaseGo->transform());
    GameObject* spinner = ui::Object("Spinner", purchaseMask->transform(), {540, 960}, {160, 160});
    ui::AddImage(spinner, "ring", kGold);
    auto* spin = spinner->AddComponent<engine::Animation>();
    AnimationClip spinClip("Purchase", engine::WrapMode::Loop);
    spinClip.scale = {{0, {1, 1, 1}}, {0.5f, {1.2f, 1.2f, 1}}, {1, {1, 1, 1}}};
    spin->AddClip(spinClip);
    hidden.emplace_back(purchaseGo);

    auto* gui = GameObject::Create("GUIManager")->AddComponent<GUIManager>();
    gui->mainMenuGUI = menu;
    gui->inGameGUI = hud;
    gui->tutorialGUI = tutorial;
    gui->shareGUI = share;
    gui->maskGUI = mask;
    gui->purchseGUI = purchase;
    gui->settingGUI = settings;
    menu->settingsGUI = settings->gameObject();

    AddSocialServices(links);
}

}  // namespace pipfold
