/*
 * Shows the best score and level, and starts a game from the play button.
 */
#include "screens/MainMenuGUI.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "progress/LevelHandler.h"
#include "progress/ScoreHandler.h"
#include "screens/GUIManager.h"
#include "screens/SoundsManager.h"

namespace pipfold {

MainMenuGUI* MainMenuGUI::instance = nullptr;

void MainMenuGUI::Activate() {
    gameObject()->SetActive(true);
}
void MainMenuGUI::Deactivate() {
    gameObject()->SetActive(false);
}

// The texts are read anew each time the menu is enabled, so they follow scores changed since it
// was last shown. Without a score keeper they stay as they were.
void MainMenuGUI::OnEnable() {
    ScoreHandler* sh = ScoreHandler::instance;
    if (!sh) return;
    if (bestText) bestText->text = "BEST  " + std::to_string(sh->highScore);
    if (levelText) {
        levelText->text = "LEVEL " + std::to_string(LevelHandler::GetLevelByExp(sh->lifetimeScore));
    }
}

void MainMenuGUI::OnPlayButtonClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
    // The HUD is brought up before the game starts.
    if (GUIManager::instance) GUIManager::instance->ShowInGameGUI();
    if (GameManager::instance) GameManager::instance->StartGame();
}

}  // namespace pipfold
