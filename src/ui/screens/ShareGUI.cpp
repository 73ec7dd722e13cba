/*
 * Fills the results panel and handles its buttons. Start writes the captions once, while Update
 * copies the score keeper's figures every frame, so they follow changes made while the panel is
 * open. IgnoreTapsFor raises a guard object over the panel and a coroutine lowers it again;
 * disabling the panel lowers it at once.
 */
#include "ui/screens/ShareGUI.h"

#include <string>

#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/ui/Image.h"
#include "base/engine/ui/Text.h"
#include "base/platform/UrlOpener.h"
#include "board/progress/LevelHandler.h"
#include "board/progress/ScoreHandler.h"
#include "core/text/LanguageHelper.h"
#include "play/GameManager.h"
#include "ui/screens/GUIManager.h"
#include "ui/screens/InGameGUI.h"
#include "ui/screens/SoundsManager.h"

namespace pipfold {

void ShareGUI::Start() {
    // score and merged are the captions; ScoreText and mergedText hold the figures.
    if (score) score->text = LanguageHelper::GetString("score", "分数");
    if (merged) merged->text = LanguageHelper::GetString("merged", "合成");
}

void ShareGUI::Update() {
    ScoreHandler* sh = scene_.score();
    if (!sh) return;
    if (ScoreText) ScoreText->text = LanguageHelper::Number(sh->score);
    if (mergedText) mergedText->text = LanguageHelper::Number(sh->secondaryScore);
    if (coinsText) coinsText->text = LanguageHelper::Number(sh->specialPoints);
    if (HighScore) HighScore->text = LanguageHelper::Number(sh->highScore);
    if (levelText)
        levelText->text = LanguageHelper::Number(LevelHandler::GetLevelByExp(sh->lifetimeScore));
    if (levelCircleFilled) {
        levelCircleFilled->SetFillAmount(LevelHandler::fillValueByExp(sh->lifetimeScore));
    }
}

void ShareGUI::IgnoreTapsFor(float seconds) {
    if (!tapGuard) return;
    // An earlier timer must be stopped or it would lower the guard too soon: with 0.6 s asked for
    // at 0 and again at 0.4, the first would end it at 0.6 instead of 1.0.
    if (guard_.IsRunning()) StopCoroutine(guard_);
    tapGuard->SetActive(true);
    guard_ = StartCoroutine(ReleaseGuard(seconds));
}

engine::Task ShareGUI::ReleaseGuard(float seconds) {
    co_await engine::RealSeconds{seconds};
    // Checked again because the reference may have changed during the wait.
    if (tapGuard) tapGuard->SetActive(false);
}

void ShareGUI::OnDisable() {
    // A guard left up would hold the next showing's buttons.
    if (tapGuard) tapGuard->SetActive(false);
}

void ShareGUI::Activete() {
    gameObject()->SetActive(true);
}

void ShareGUI::Deactivate() {
    gameObject()->SetActive(false);
}

void ShareGUI::OnClickHomeButton() {
    Deactivate();
    SoundsManager::Play(&SoundsManager::UIButton);
    if (GUIManager* gui = scene_.gui()) gui->ShowMainMenuGUI(0);
}

void ShareGUI::OnCilckRestartButton() {
    // Passes false, where the pause panel passes true. The HUD is shown only after the restart
    // call.
    if (GameManager* gm = scene_.game()) gm->RestartGame(false);
    Deactivate();
    if (GUIManager* gui = scene_.gui()) gui->ShowInGameGUI();
}

void ShareGUI::OpenStore() {
    // openStore is a hook that may be unset; the click then only logs a warning.
    if (InGameGUI::openStore) {
        InGameGUI::openStore();
    } else {
        engine::Log::Warning("store: there is no store panel in the scene");
    }
}

void ShareGUI::OnShareFacebookClick() {
    engine::Log::Info("results: sharing is not offered on this platform");
}

void ShareGUI::OnFacebookComment() {
    SoundsManager::Play(&SoundsManager::UIButton);
    platform::UrlOpener::Current().Open(facebookLink);
}

}  // namespace pipfold
