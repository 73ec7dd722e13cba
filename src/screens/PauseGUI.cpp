/*
 * Keeps the pause panel's sound icon in step with the stored voice state and turns the panel's
 * buttons into calls on other screens. Close, refresh and home all go through Pause's UnPause, so
 * resuming has one route; home then brings up the main menu.
 */
#include "screens/PauseGUI.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "flow/GameManager.h"
#include "progress/ScoreHandler.h"
#include "screens/GUIManager.h"
#include "screens/InGameGUI.h"
#include "screens/Pause.h"
#include "screens/SoundsManager.h"

namespace pipfold {

void PauseGUI::Update() {
    ScoreHandler* sh = ScoreHandler::instance;
    if (!sh) return;
    sh->LoadVoiceState();
    if (!audioButtonImage) return;
    // A state that is neither "on" nor "off" passes both tests and leaves the current sprite in
    // place.
    if (sh->voiceState == "on") audioButtonImage->sprite = audioButtonImageEnabled;
    if (sh->voiceState == "off") audioButtonImage->sprite = audioButtonImageDisabled;
}

void PauseGUI::OnCloseButtonClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
    Pause::Call(&Pause::UnPause);
}

void PauseGUI::OnRefreshButtonClick() {
    GameManager::Call(&GameManager::RestartGame, true);
    Pause::Call(&Pause::UnPause);
}

void PauseGUI::OnHomeButtonClick() {
    Pause::Call(&Pause::UnPause);
    SoundsManager::Play(&SoundsManager::UIButton);
    GUIManager::Call(&GUIManager::ShowMainMenuGUI, 1);
    InGameGUI::Call(&InGameGUI::Deactivate);
}

void PauseGUI::Activate() {
    gameObject()->SetActive(true);
}

void PauseGUI::Deactivate() {
    if (GameManager::instance) GameManager::instance->gamePaused = false;
    gameObject()->SetActive(false);
}

}  // namespace pipfold
