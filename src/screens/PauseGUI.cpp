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

PauseGUI* PauseGUI::instance = nullptr;

void PauseGUI::Update() {
    ScoreHandler* sh = ScoreHandler::instance;
    if (!sh) return;
    sh->LoadVoiceState();
    if (!audioButtonImage) return;
    if (sh->voiceState == "on") audioButtonImage->sprite = audioButtonImageEnabled;
    if (sh->voiceState == "off") audioButtonImage->sprite = audioButtonImageDisabled;
}

void PauseGUI::OnCloseButtonClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
    if (Pause::instance) Pause::instance->UnPause();
}

void PauseGUI::OnRefreshButtonClick() {
    if (GameManager::instance) GameManager::instance->RestartGame(true);
    if (Pause::instance) Pause::instance->UnPause();
}

void PauseGUI::OnHomeButtonClick() {
    if (Pause::instance) Pause::instance->UnPause();
    SoundsManager::Play(&SoundsManager::UIButton);
    if (GUIManager::instance) GUIManager::instance->ShowMainMenuGUI(1);
    if (InGameGUI::instance) InGameGUI::instance->Deactivate();
}

void PauseGUI::Activate() {
    gameObject()->SetActive(true);
}

void PauseGUI::Deactivate() {
    if (GameManager::instance) GameManager::instance->gamePaused = false;
    gameObject()->SetActive(false);
}

}  // namespace pipfold
