#include "scenes/showcase/ScreensShowcase.h"

#include <string>

#include "base/engine/GameObject.h"
#include "base/engine/ui/Text.h"
#include "board/progress/LevelHandler.h"
#include "board/progress/ScoreHandler.h"
#include "play/GameManager.h"
#include "ui/screens/AccountGameOver.h"
#include "ui/screens/GUIManager.h"
#include "ui/screens/InGameGUI.h"
#include "ui/screens/MainMenuGUI.h"
#include "ui/screens/ShareGUI.h"
#include "ui/screens/TutorialGUI.h"

namespace pipfold {

void ScreensShowcase::Update() {
    ++frames_;
    ScoreHandler* sh = scene_.score();
    GUIManager* gui = scene_.gui();
    if (!sh || !gui) return;
    // A player some games in (in memory only: pictures leave the store alone).
    // Set again once a game is shown, which reads the best score from the store.
    if (frames_ == 2 || frames_ == 3) {
        if (frames_ == 2) sh->specialPoints = 245;
        sh->highScore = 1280;
        sh->lifetimeScore = 12650;
        // The badge reads the level back from its text: write the text first.
        if (MainMenuGUI* menu = MainMenuGUI::instance; menu && menu->levelText) {
            menu->levelText->text = std::to_string(LevelHandler::GetLevelByExp(sh->lifetimeScore));
            menu->setLevelLogo();
        }
        if (InGameGUI::instance) {
            InGameGUI::instance->lastHighScore = sh->highScore;
            InGameGUI::instance->RefreshAll();
        }
    }
    switch (screen) {
        case Screen::Menu:
            break;
        case Screen::Settings:
            if (frames_ == 2) gui->ShowSettingGUI();
            break;
        case Screen::Tutorial:
            break;  // the showcase start opens it: a first launch shows page 1
        case Screen::Pause:
            if (frames_ == 4) {
                sh->score = 312;
                if (InGameGUI::instance) {
                    InGameGUI::instance->RefreshAll();
                    InGameGUI::instance->OnPauseButtonClick();
                }
            }
            break;
        case Screen::Settlement:
            // The board filled up while a bomb was still in hand.
            if (frames_ == 3 && scene_.game()) scene_.game()->skillCount = 1;
            if (frames_ == 4) {
                sh->score = 1003;
                if (InGameGUI::instance) InGameGUI::instance->RefreshAll();
                if (AccountGameOver::instance) AccountGameOver::instance->EntryAccount();
            }
            break;
        case Screen::Results:
            if (frames_ == 4) {
                sh->score = 1003;
                sh->secondaryScore = 41;
                if (InGameGUI::instance) InGameGUI::instance->RefreshAll();
                // As a game's end shows it: the board gone, the results alone.
                gui->ShowResultsGUI(false);
            }
            break;
    }
}

}  // namespace pipfold
