/*
 * Shows the figures of the finished game beside a picture of the board and answers the panel's
 * buttons. The picture is set once in Start, while Update copies the figures from the score keeper
 * every time it runs, so a change in coins appears without an event. Restart and home both hide
 * this panel and then ask the GUIManager of the scene for the next screen.
 */
#include "ui/screens/GameOverGUI.h"

#include <string>

#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/ui/Image.h"
#include "base/engine/ui/Text.h"
#include "board/progress/LevelHandler.h"
#include "board/progress/ScoreHandler.h"
#include "core/text/LanguageHelper.h"
#include "play/GameManager.h"
#include "ui/screens/GUIManager.h"
#include "ui/screens/SoundsManager.h"
#include "ui/social/ScreenshotHandler.h"

namespace pipfold {

void GameOverGUI::Start() {
    // Without a capture the method ends early and the image keeps whatever sprite the scene gave
    // it; the figures do not depend on it.
    ScreenshotHandler* shots = ScreenshotHandler::instance;
    if (!shots || !shots->screenshot) {
        engine::Log::Warning("game over: no screenshot of the board to share");
        return;
    }
    // The capture is registered as the picture "screenshot"; show it whole.
    if (screenshotImage) {
        if (auto* image = screenshotImage->GetComponent<engine::Image>()) {
            image->sprite = engine::Sprite{"screenshot", {1080, 1920}};
        }
    }
}

void GameOverGUI::Update() {
    ScoreHandler* sh = scene_.score();
    if (!sh) return;
    if (coinsText) coinsText->text = LanguageHelper::Number(sh->specialPoints);
    // The level comes from the lifetime score, not from this game's, and the circle below reads
    // the same total so that the two agree.
    if (levelText)
        levelText->text = LanguageHelper::Number(LevelHandler::GetLevelByExp(sh->lifetimeScore));
    if (mergedText) mergedText->text = LanguageHelper::Number(sh->secondaryScore);
    if (scoreText) scoreText->text = LanguageHelper::Number(sh->score);
    if (levelCircleFilled) {
        levelCircleFilled->SetFillAmount(LevelHandler::fillValueByExp(sh->lifetimeScore));
    }
}

void GameOverGUI::Activate() {
    gameObject()->SetActive(true);
}

void GameOverGUI::Deactivate() {
    gameObject()->SetActive(false);
}

void GameOverGUI::OnRestartButtonClick() {
    // The HUD reads its figures when it is enabled, so the restart is asked for before the HUD is
    // shown.
    if (GameManager* gm = scene_.game()) gm->RestartGame(true);
    Deactivate();
    if (GUIManager* gui = scene_.gui()) gui->ShowInGameGUI();
}

void GameOverGUI::OnHomeButtonClick() {
    Deactivate();
    SoundsManager::Play(&SoundsManager::UIButton);
    // Tag 0 skips LeaveGame, which would play the button sound a second time.
    if (GUIManager* gui = scene_.gui()) gui->ShowMainMenuGUI(0);
}

void GameOverGUI::OnRemoveAdsButtonClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
}

void GameOverGUI::OnShareButtonClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
}

void GameOverGUI::OnShareFacebookClick() {
    engine::Log::Info("results: sharing is not offered on this platform");
}

}  // namespace pipfold
