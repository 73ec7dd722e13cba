/*
 * Passes the pause panel's buttons on to Pause, which owns the resume steps, and to the game and
 * GUI managers. Update reloads the stored sound state every frame, so the icon follows a change
 * made elsewhere.
 */
#include "ui/screens/PauseGUI.h"

#include "base/engine/GameObject.h"
#include "base/engine/ui/Image.h"
#include "board/progress/ScoreHandler.h"
#include "play/GameManager.h"
#include "ui/screens/GUIManager.h"
#include "ui/screens/InGameGUI.h"
#include "ui/screens/Pause.h"
#include "ui/screens/SoundsManager.h"

namespace pipfold {

void PauseGUI::Update() {
    ScoreHandler* sh = scene_.score();
    if (!sh) return;
    sh->LoadVoiceState();
    if (!audioButtonImage) return;
    // A state that is neither "on" nor "off" leaves the icon as it was.
    if (sh->voiceState == "on") audioButtonImage->sprite = audioButtonImageEnabled;
    if (sh->voiceState == "off") audioButtonImage->sprite = audioButtonImageDisabled;
}

void PauseGUI::OnCloseButtonClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
    Pause::Call(&Pause::UnPause);
}

void PauseGUI::OnRefreshButtonClick() {
    if (GameManager* gm = scene_.game()) gm->RestartGame(true);
    Pause::Call(&Pause::UnPause);
}

void PauseGUI::OnHomeButtonClick() {
    // Resuming first clears the pause flag and the mask, which would otherwise still be set when
    // the menu opens.
    Pause::Call(&Pause::UnPause);
    SoundsManager::Play(&SoundsManager::UIButton);
    if (GUIManager* gui = scene_.gui()) gui->ShowMainMenuGUI(1);
    InGameGUI::Call(&InGameGUI::Deactivate);
}

void PauseGUI::Activate() {
    gameObject()->SetActive(true);
}

void PauseGUI::Deactivate() {
    if (scene_.game()) scene_.game()->gamePaused = false;
    gameObject()->SetActive(false);
}

}  // namespace pipfold
