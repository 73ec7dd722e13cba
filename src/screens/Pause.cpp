/*
 * Pauses and resumes by setting the controller's flag and the panel together, and passes restart
 * and home on to their managers.
 */
#include "screens/Pause.h"

#include "engine/GameObject.h"
#include "flow/GameManager.h"
#include "progress/ScoreHandler.h"
#include "screens/GUIManager.h"
#include "screens/SoundsManager.h"

namespace pipfold {

Pause* Pause::instance = nullptr;

void Pause::InPause() {
    if (GameManager::instance) GameManager::instance->gamePaused = true;
    // Saved on pausing, so the best score is stored even if the game isn't played to its end.
    if (ScoreHandler::instance) ScoreHandler::instance->saveHighScoreToPrefs();
    if (panel) panel->SetActive(true);
}

void Pause::UnPause() {
    if (GameManager::instance) GameManager::instance->gamePaused = false;
    if (panel) panel->SetActive(false);
}

void Pause::OnResumeClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
    UnPause();
}

void Pause::OnRestartClick() {
    if (GameManager::instance) GameManager::instance->RestartGame(true);
}

void Pause::OnHomeClick() {
    if (GUIManager::instance) GUIManager::instance->ShowMainMenuGUI(1);
}

}  // namespace pipfold
