/*
 * Runs the end of a game in steps: EntryAccount masks the screen, fills in the coins and plays the
 * entry animation, then a coroutine waits entrySeconds and calls OpenTheGameOverGUI, which lifts
 * the mask and starts the game-over routine.
 */
#include "screens/AccountGameOver.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "progress/ScoreHandler.h"
#include "screens/GUIManager.h"
#include "screens/LanguageHelper.h"

namespace pipfold {

AccountGameOver* AccountGameOver::instance = nullptr;

void AccountGameOver::Start() {
    if (titleText) titleText->text = LanguageHelper::GetString("get_coins", "");
}

void AccountGameOver::EntryAccount() {
    if (GUIManager::instance) GUIManager::instance->OpenMask();
    ScoreHandler* sh = ScoreHandler::instance;
    // One coin per four points, rounded down: 1003 points show 250.
    if (scoreText && sh) scoreText->text = std::to_string(sh->score / 4);
    // Loaded before the animation is chosen below, which depends on this state.
    if (sh) sh->LoadDoubleCoinsState();
    if (panel) {
        panel->SetActive(true);
        if (auto* anim = panel->GetComponent<engine::Animation>()) {
            anim->Play(sh && sh->doublCoinsState == "true" ? "A1" : "A10");
        }
    }
    // A second call while the wait is running restarts it, so that the game-over step doesn't run
    // twice.
    if (entry_.IsRunning()) StopCoroutine(entry_);
    entry_ = StartCoroutine(EntryAnimation());
}

engine::Task AccountGameOver::EntryAnimation() {
    co_await engine::Seconds{entrySeconds};
    OpenTheGameOverGUI();
}

void AccountGameOver::OpenTheGameOverGUI() {
    if (watchAds) watchAds->SetActive(true);
    if (GUIManager::instance) {
        GUIManager::instance->CloseMask();
        GUIManager::instance->CloseInGameGUI();
    }
    if (GameManager::instance) StartCoroutine(GameManager::instance->GameOver());
}

void AccountGameOver::CloseAccountGUI() {
    if (panel) panel->SetActive(false);
    if (GUIManager::instance) GUIManager::instance->ShowMainMenuGUI(1);
}

}  // namespace pipfold
