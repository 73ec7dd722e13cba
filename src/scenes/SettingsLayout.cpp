/*
 * Builds the settings panel as a full-screen root that carries the behaviour and the animation,
 * with a card on it that holds the title, eleven rows and the restore note. SettingRow makes each
 * row; rows whose words depend on the current choice start blank and hand their label back, so
 * that SettingsGUI or LookSettingsGUI can fill it. Row and close button callbacks look the
 * instance up when tapped and do nothing if it is gone. The links are copied into the panel at the
 * end.
 */
#include "scenes/SettingsLayout.h"

#include <functional>
#include <string>
#include <vector>

#include "base/engine/GameObject.h"
#include "base/engine/anim/Animation.h"
#include "play/SceneContext.h"
#include "scenes/AccessLook.h"
#include "scenes/PanelKit.h"
#include "scenes/SceneClips.h"
#include "scenes/ScreenLinks.h"
#include "scenes/UiKit.h"
#include "ui/screens/GUIManager.h"
#include "ui/screens/LookSettingsGUI.h"
#include "ui/screens/SettingsGUI.h"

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

constexpr Vector2 kPanelSize{780, 1820};
// The rows, top first, one step apart.
constexpr float kFirstRowY = 1580;
// A row is 118 high, so this step leaves 22 between neighbours.
constexpr float kRowStep = 140;
// y counts up from the panel's bottom, so later rows get smaller values: row 0 stands at 1580 and
// row 10 at 180. Row 10 then reaches down to 121, just clear of the restore note, whose box ends
// at 100. Another row would run into the note unless the panel or the step changes.
constexpr float RowY(int row) {
    return kFirstRowY - kRowStep * static_cast<float>(row);
}
// The title, the rows of settings and the restore note stand on the panel's middle.
constexpr float kMidX = kPanelSize.x / 2;

// Makes a button with an icon and a one-line label, y being the row's middle. An empty key leaves
// the label blank and unlocalized, for a caller that sets the words itself; label, when given,
// receives the text object. The names of the children, "Icon" and "Label", matter because Build
// finds the icons by name.
engine::Button* SettingRow(const std::string& name, Transform* parent, float y,
                           const std::string& icon, const std::string& key, Color color,
                           std::function<void()> onClick, engine::Text** label = nullptr) {
    engine::Button* b =
        ui::ImageButton(name, parent, {kMidX, y}, {640, 118}, "button", color, std::move(onClick));
    ui::Picture("Icon", b->transform(), {70, 62}, {72, 72}, icon);
    engine::Text* t =
        ui::Label("Label", b->transform(), {360, 62}, {460, 90}, "", 44, kTextLight, true);
    if (!key.empty()) ui::Localize(t, {key});
    t->wrap = false;
    // Left-aligned in a box that starts at x 130, so the words of all rows begin on one line,
    // clear of the icon that ends at 106.
    t->alignment = engine::TextAnchor::MiddleLeft;
    if (label) *label = t;
    return b;
}

}  // namespace

SettingsGUI* SettingsLayout::Build(Transform* s, GameObject* maskGo, const ScreenLinks& links,
                                   std::vector<engine::Ref<GameObject>>& hidden) {
    GameObject* root = ui::Full("Settings", s);
    auto* settings = root->AddComponent<SettingsGUI>();
    auto* anim = root->AddComponent<engine::Animation>();
    anim->defaultClip = "S1";
    anim->AddClip(SceneClips::Panel("S1", SceneClips::PopIn()));
    // The closing clip ends in the switcher: 0.2 seconds in, its event calls
    // GUIManager::CloseSettingGUI, not the method of the same name on SettingsGUI that the close
    // button calls. The event holds a Ref and tests owner, scene and switcher, since any of them
    // may be missing by the time it fires.
    anim->AddClip(SceneClips::Panel("S2", SceneClips::PopOut(),
                                    {{0.2f, [owner = engine::Ref<SettingsGUI>(settings)] {
                                          SceneContext* scene =
                                              owner ? SceneContext::Of(*owner) : nullptr;
                                          if (scene && scene->guiManager) {
                                              scene->guiManager->CloseSettingGUI();
                                          }
                                      }}}));
    GameObject* panel = Card("SettingsPanel", root->transform(), layout::kCanvasCenter, kPanelSize);
    Transform* p = panel->transform();
    // Narrow enough to stay clear of the close button on its right.
    settings->settingText = ui::Localize(
        ui::Label("Title", p, {kMidX, kPanelSize.y - 90}, {440, 110}, "", 72, kTextLight, true),
        {"settings"});
    settings->settingText->wrap = false;
    settings->closeButton = ui::ImageButton("CloseButton", p, {710, kPanelSize.y - 70}, {90, 90},
                                            "circle", ui::kGrey, [] {
                                                if (SettingsGUI::instance) {
                                                    SettingsGUI::instance->CloseSettingGUI();
                                                }
                                            });
    settings->closeButton->cancel = true;
    ui::Label("X", settings->closeButton->transform(), {45, 47}, {90, 90}, "×", 60, kTextLight,
              true);

    engine::Text* language = nullptr;
    SettingRow(
        "LanguageButton", p, RowY(0), "globe", "", ui::kPanelDeep,
        [] {
            if (SettingsGUI::instance) SettingsGUI::instance->onLanguageButtonClick();
        },
        &language);
    settings->languageText = language;
    engine::Button* sound = SettingRow("SoundButton", p, RowY(1), "sound", "sound", ui::kGreen, [] {
        if (SettingsGUI::instance) SettingsGUI::instance->onSoundButtonClick();
    });
    // Takes the icon SettingRow just made, so that SettingsGUI can swap its picture between the
    // two below. The result of Find is used unchecked: renaming that child breaks this line.
    settings->audioButtonImage =
        sound->transform()->Find("Icon")->gameObject()->GetComponent<engine::Image>();
    settings->audioButtonImageEnabled = panels::kSoundOn;
    settings->audioButtonImageDisabled = panels::kSoundOff;
    auto* look = root->AddComponent<LookSettingsGUI>();
    look->apply = [](const AccessSettings& chosen) { AccessLook::Apply(chosen); };
    // Makes a row for one LookSettingsGUI method and stores its label in the given Ref. SettingRow
    // wants a plain Text pointer, hence the local t. The click handler copies only press, because
    // it outlives this function and the locals captured by reference here.
    auto lookRow = [&](const char* name, int row, const char* icon, Color color,
                       void (LookSettingsGUI::*press)(), engine::Ref<engine::Text>& label) {
        engine::Text* t = nullptr;
        SettingRow(
            name, p, RowY(row), icon, "", color,
            [press] {
                if (LookSettingsGUI::instance) (LookSettingsGUI::instance->*press)();
            },
            &t);
        // One line, smaller where a language's words are long.
        t->wrap = false;
        t->shrinkToFit = true;
        label = t;
    };
    lookRow("TextSizeButton", 2, "white", ui::kPanelDeep, &LookSettingsGUI::OnTextSizeClick,
            look->textSizeText);
    // Letters for the text size's icon.
    if (Transform* icon = p->Find("TextSizeButton/Icon")) {
        // Only the image component is disabled, not the icon object, because the letters are added
        // as that object's child and need it active.
        icon->gameObject()->GetComponent<engine::Image>()->SetEnabled(false);
        ui::Label("Letters", icon, {36, 36}, {72, 72}, "Aa", 46, kTextLight, true)->wrap = false;
    }
    lookRow("MotionButton", 3, "pause", ui::kPanelDeep, &LookSettingsGUI::OnMotionClick,
            look->motionText);
    lookRow("DiceColoursButton", 4, "dice5", ui::kPanelDeep, &LookSettingsGUI::OnDiceClick,
            look->diceText);
    lookRow("ThemeButton", 5, "ring", ui::kPanelDeep, &LookSettingsGUI::OnThemeClick,
            look->themeText);
    // Has to follow the four rows above: they were built without text, and their label references
    // are set only as each row is made.
    look->RefreshLabels();

    engine::Text* contact = nullptr;
    SettingRow(
        "ContactButton", p, RowY(6), "mail", "contact", ui::kBlue,
        [] {
            if (SettingsGUI::instance) SettingsGUI::instance->onContactUsButtonClick();
        },
        &contact);
    settings->contactText = contact;
    SettingRow("RateButton", p, RowY(7), "star", "rate", ui::kOrange, [] {
        if (SettingsGUI::instance) SettingsGUI::instance->OnClickLeaderBoard();
    });
    SettingRow("FacebookButton", p, RowY(8), "heart", "facebook", ui::kPanelDeep, [] {
        if (SettingsGUI::instance) SettingsGUI::instance->onFacebookButtonClick();
    });
    SettingRow("InstagramButton", p, RowY(9), "camera", "instagram", ui::kPanelDeep, [] {
        if (SettingsGUI::instance) SettingsGUI::instance->OnInstagramClick();
    });
    SettingRow("MoreGamesButton", p, RowY(10), "dice6", "more_games", ui::kPanelDeep, [] {
        if (SettingsGUI::instance) SettingsGUI::instance->OpenGamePager();
    });
    settings->restoreText = ui::Localize(
        ui::Label("RestoreText", p, {kMidX, 70}, {600, 60}, "", 34, kTextDim), {"restored"});
    // The rating and contact addresses are not set here; ScreensLayout gives them to RateManager
    // and SocialNetworksManager.
    settings->facebookLink = links.facebook;
    settings->InstagramLink = links.instagram;
    settings->GameLinkOfAndroid = links.moreGame;
    settings->GameLinkOfIOS = links.moreGame;
    settings->maskUI = maskGo;
    // The root goes in the list rather than the card, so the panel is shown and hidden together
    // with its behaviour and animation.
    hidden.emplace_back(root);
    return settings;
}

}  // namespace pipfold
