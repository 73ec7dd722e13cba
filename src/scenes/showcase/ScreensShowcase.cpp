#include "scenes/showcase/ScreensShowcase.h"

#include "engine/GameObject.h"
#include "progress/ScoreHandler.h"
#include "screens/AccountGameOver.h"
#include "screens/GUIManager.h"
#include "screens/InGameGUI.h"
#include "screens/MainMenuGUI.h"
#include "screens/ShareGUI.h"
#include "screens/TutorialGUI.h"

namespace pipfold {

void ScreensShowcase::Update() {
    ++frames_;
    ScoreHandler* sh = ScoreHandler::instance;
    GUIManager* gui = GUIManager::instance;
    if (!sh || !gui) return;
    // A player some games in (in memory only: pictures leave the store alone).
    if (frames_ == 2) {
        sh->specialPoints = 245;
        sh->highScore = 1280;
        sh->lifetimeScore = 12650;
        if (MainMenuGUI::instance) MainMenuGUI::instance->setLevelLogo();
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
                if (InGameGUI::instance) InGameGUI::instance->OnPauseButtonClick();
            }
            break;
        case Screen::Settlement:
            if (frames_ == 4) {
                sh->score = 1003;
                if (AccountGameOver::instance) AccountGameOver::instance->EntryAccount();
            }
            break;
        case Screen::Results:
            if (frames_ == 4) {
                sh->score = 1003;
                sh->secondaryScore = 41;
                if (gui->shareGUI) gui->shareGUI->Activete();
            }
            break;
    }
}

}  // namespace pipfold
