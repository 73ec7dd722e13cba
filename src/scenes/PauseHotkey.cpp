#include "scenes/PauseHotkey.h"

#include "base/engine/GameObject.h"
#include "base/engine/Input.h"
#include "play/GameManager.h"
#include "scenes/BoardKeys.h"
#include "ui/screens/InGameGUI.h"
#include "ui/screens/PauseGUI.h"
#include "ui/screens/TutorialGUI.h"

namespace pipfold {

void PauseHotkey::Update() {
    const bool tutorialWasOpen = tutorialWasOpen_;
    tutorialWasOpen_ = TutorialGUI::instance && TutorialGUI::instance->gameObject()->activeSelf();
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) || tutorialWasOpen) return;
    if (engine::Input::Used(engine::KeyCode::Escape)) return;
    // Escape puts a held tool away first.
    if (BoardKeys::instance && BoardKeys::instance->TakesEscape()) return;
    // An open pause panel closes through its cancel button, once it is on top.
    PauseGUI* panel = PauseGUI::instance;
    if (panel && panel->gameObject()->activeSelf()) return;
    InGameGUI* hud = InGameGUI::instance;
    GameManager* gm = scene_.game();
    // Only from a running game: not while the store, the hammer or a tutorial page holds it.
    if (!hud || !hud->gameObject()->activeInHierarchy() || !gm || gm->Paused()) return;
    if (tutorialWasOpen_) return;
    engine::Input::Use(engine::KeyCode::Escape);
    hud->OnPauseButtonClick();
}

}  // namespace pipfold
