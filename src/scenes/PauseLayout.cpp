/*
 * Builds the pause screen as an active root with a card that starts hidden. The root carries
 * Pause, the Escape key and the animation; the card carries PauseGUI. The clips are what raise and
 * lower the card: P1 calls Activate as it starts, P2 calls Deactivate as it ends. The buttons
 * reach both components through their static instances.
 */
#include "scenes/PauseLayout.h"

#include <functional>
#include <string>
#include <vector>

#include "base/engine/GameObject.h"
#include "base/engine/anim/Animation.h"
#include "scenes/PanelKit.h"
#include "scenes/PauseHotkey.h"
#include "scenes/SceneClips.h"
#include "scenes/UiKit.h"
#include "ui/screens/Pause.h"
#include "ui/screens/PauseGUI.h"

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

constexpr Vector2 kPanelSize{760, 900};
// The title and the three big buttons stand on the panel's middle.
constexpr float kMidX = kPanelSize.x / 2;
// At 590, 400 and 210 the buttons are 190 apart, which leaves 40 units between them.
constexpr Vector2 kButtonSize{540, 150};

}  // namespace

void PauseLayout::Build(Transform* s, std::vector<engine::Ref<GameObject>>& hidden) {
    GameObject* root = ui::Full("Pause", s);
    auto* pause = root->AddComponent<Pause>();
    // Placed on the root, which is not in `hidden`, so that the key still has an active object
    // while the panel is down.
    root->AddComponent<PauseHotkey>();
    GameObject* panel = Card("PausePanel", root->transform(), {layout::kCenterX, 980}, kPanelSize);
    auto* buttons = panel->AddComponent<PauseGUI>();
    auto* anim = root->AddComponent<engine::Animation>();
    engine::Ref<PauseGUI> gui(buttons);
    // Activation comes at time 0, so the panel is up for the whole growth. P2's call waits for
    // 0.2, the last key of PopOut; any earlier and the panel would vanish before it had shrunk.
    anim->AddClip(SceneClips::Panel("P1", SceneClips::PopIn(), {{0, [gui] {
                                                                     if (gui) gui->Activate();
                                                                 }}}));
    // Only a panel that is up goes down: P2 also plays when a game restarts
    // from elsewhere, and must not clear a pause the store or hammer holds.
    anim->AddClip(SceneClips::Panel("P2", SceneClips::PopOut(),
                                    {{0.2f, [gui] {
                                          if (gui && gui->gameObject()->activeSelf()) {
                                              gui->Deactivate();
                                          }
                                      }}}));
    Transform* p = panel->transform();
    // Narrow enough to stay clear of the sound button on its right.
    pause->pauseText =
        ui::Label("Title", p, {kMidX, 790}, {440, 120}, ui::Key("pause"), 84, kTextLight, true);
    // Its left edge is at 610, ten units past the end of the title's box at 600.
    engine::Button* sound =
        ui::ImageButton("SoundButton", p, {660, 800}, {100, 100}, "button", ui::kPanelDeep, [] {
            if (Pause::instance) {
                Pause::instance->onSoundButtonClick();
            }
        });
    engine::Image* icon = ui::Picture("Icon", sound->transform(), {50, 52}, {66, 66}, "sound");
    // Pause and PauseGUI share this one icon and the same two pictures, so whichever of them
    // updates it shows the same state.
    pause->audioButtonImage = icon;
    pause->audioButtonImageEnabled = panels::kSoundOn;
    pause->audioButtonImageDisabled = panels::kSoundOff;
    buttons->audioButtonImage = icon;
    buttons->audioButtonImageEnabled = panels::kSoundOn;
    buttons->audioButtonImageDisabled = panels::kSoundOff;
    // PauseHotkey leaves Escape alone while the panel is up, so closing by key depends on this
    // cancel flag.
    ui::TextButton("Resume", p, {kMidX, 590}, kButtonSize, ui::Key("resume"), ui::kGreen, [] {
        if (PauseGUI::instance) PauseGUI::instance->OnCloseButtonClick();
    })->cancel = true;
    ui::TextButton("Restart", p, {kMidX, 400}, kButtonSize, ui::Key("restart"), ui::kBlue, [] {
        if (PauseGUI::instance) PauseGUI::instance->OnRefreshButtonClick();
    });
    ui::TextButton("Home", p, {kMidX, 210}, kButtonSize, ui::Key("home"), ui::kGrey, [] {
        if (PauseGUI::instance) PauseGUI::instance->OnHomeButtonClick();
    });
    // Only the panel is listed; hiding the root would also take the key and the clips away.
    hidden.emplace_back(panel);
}

}  // namespace pipfold
