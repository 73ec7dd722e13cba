/*
 * Moves the player between the menu, the board's HUD, the results and the smaller panels by
 * switching their objects on and off. A panel the scene has not set is passed over, except that
 * missing results lead to the menu. Awake connects events to these operations, so the start of the
 * program, the tutorial offer, the first bomb and notices get here without a direct call. Those
 * subscriptions stay open while screens change and are closed in OnDestroy.
 */
#include "ui/screens/GUIManager.h"

#include "base/util/HelperFuncs.h"
#include "core/FlowEvents.h"
#include "core/NoticeEvents.h"
#include "core/ToolEvents.h"
#include "core/text/LanguageHelper.h"

#include "base/engine/Camera.h"
#include "base/engine/GameObject.h"
#include "board/progress/ScoreHandler.h"
#include "ui/screens/InGameGUI.h"
#include "ui/screens/MainMenuGUI.h"
#include "ui/screens/MaskLayerController.h"
#include "ui/screens/Pause.h"
#include "ui/screens/PurchaseMaskGUI.h"
#include "ui/screens/SettingsGUI.h"
#include "ui/screens/ShareGUI.h"
#include "ui/screens/SoundsManager.h"
#include "ui/screens/TutorialGUI.h"
#include "ui/social/Util.h"

namespace pipfold {

void GUIManager::LeaveGame() {
    SoundsManager::Play(&SoundsManager::UIButton);
    Pause::Call(&Pause::UnPause);
    ScoreHandler* sh = scene_.score();
    // The score is measured against the best one InGameGUI noted when the HUD was last enabled,
    // and a tie stores nothing: with 500 noted, a score of 500 is passed over and 501 is saved.
    if (sh && inGameGUI && inGameGUI->lastHighScore < sh->score) {
        sh->highScore = sh->score;
        sh->saveHighScoreToPrefs();
    }
}

void GUIManager::ShowMainMenuGUI(int tag) {
    // With tag 0 there is no button sound, no unpausing and no saving of a best score; the
    // GameReady handler and the home button of GameOverGUI come this way.
    if (tag != 0) LeaveGame();
    // Away from the board whichever way the menu comes: the piece and the bomb
    // read the pointer themselves and would answer to presses on the menu.
    if (engine::Camera* cam = engine::Camera::main()) {
        cam->transform()->SetPosition({9999, 9999, 9999});
    }
    if (mainMenuGUI) mainMenuGUI->Activate();
    CloseInGameGUI();
}

void GUIManager::ShowResultsGUI(bool guardTaps) {
    // Tag 1 makes the menu run LeaveGame itself, so returning here keeps it from running twice.
    // The tap guard has no part in this path.
    if (!shareGUI) {
        ShowMainMenuGUI(1);
        return;
    }
    LeaveGame();
    // The board goes as for the menu; the results stand on their own.
    if (engine::Camera* cam = engine::Camera::main()) {
        cam->transform()->SetPosition({9999, 9999, 9999});
    }
    CloseInGameGUI();
    shareGUI->Activete();
    if (guardTaps) shareGUI->IgnoreTapsFor(ShareGUI::kTapGuardSeconds);
}

void GUIManager::ShowInGameGUI() {
    if (inGameGUI) inGameGUI->gameObject()->SetActive(true);
}

void GUIManager::CloseInGameGUI() {
    if (inGameGUI) inGameGUI->gameObject()->SetActive(false);
}

void GUIManager::ShowPauseGUI() {
    Pause::Call(&Pause::InPause);
}

void GUIManager::ShowTutorialGUI() {
    if (tutorialGUI) tutorialGUI->Activate();
}

void GUIManager::OpenMask() {
    if (maskGUI) maskGUI->Activite();
}

void GUIManager::CloseMask() {
    if (maskGUI) maskGUI->DeadActivite();
}

void GUIManager::ShowRubbish() {
    if (tutorialGUI) tutorialGUI->ShowPager2();
    // The state is saved even when no tutorial panel is set. InGameGUI loads it on a trash press
    // to choose between explaining the dustbin and using it.
    if (ScoreHandler* sh = scene_.score()) sh->SaveUseDustbinState();
}

void GUIManager::ShowExplodeSkill() {
    if (tutorialGUI) tutorialGUI->ShowPager3();
    if (ScoreHandler* sh = scene_.score()) sh->SaveFristExplodeSkillState();
}

void GUIManager::ShowPurchaseMask() {
    if (purchseGUI) purchseGUI->OpenPurchseMask();
}

void GUIManager::PurchseComplete() {
    if (purchseGUI) purchseGUI->ClosePurchseMask();
}

void GUIManager::ShowSettingGUI() {
    if (!settingGUI) return;
    settingGUI->gameObject()->SetActive(true);
    settingGUI->OpenSetting();
}

void GUIManager::CloseSettingGUI() {
    if (settingGUI) settingGUI->gameObject()->SetActive(false);
}

void GUIManager::Awake() {
    Subscription ready = FlowEvents::GameReady.Subscribe([this] { ShowMainMenuGUI(0); });
    Subscription tutorial = FlowEvents::TutorialOffered.Subscribe([this] {
        // This check stands before the gift, so an offer that finds no panel, or a tutorial
        // already shown, adds no coins. Otherwise 30 coins become 50 before the panel opens.
        if (!tutorialGUI || tutorialGUI->tutorialShown()) return;
        if (ScoreHandler* score = scene_.score()) score->increaseSpecialPoints(20);
        tutorialGUI->Activate();
        if (maskGUI) maskGUI->Activite();
    });
    Subscription firstBomb = ToolEvents::ExplodeSkillFirstUse.Subscribe([this] {
        OpenMask();
        ShowExplodeSkill();
    });
    // A notice that is a key of the language file (the game's fixed payment
    // notices are) shows that language's text; the others come written already.
    Subscription notice = NoticeEvents::Notice.Subscribe(
        [](const std::string& text) { Util::showToast(LanguageHelper::GetString(text, text)); });
    // The first three handlers capture this component, so they must not outlive it; holding all
    // four in one member lets OnDestroy end them with a single Close.
    events_ = Subscription::Of(std::move(ready), std::move(tutorial), std::move(firstBomb),
                               std::move(notice));
    // The hook only raises the event, and the toast comes from the subscription above. Both are
    // therefore set up here and taken down together in OnDestroy.
    HelperFuncs::notificationShown = [](const std::string& text) { NoticeEvents::Notice(text); };
}

void GUIManager::OnDestroy() {
    events_.Close();
    HelperFuncs::notificationShown = nullptr;
}

}  // namespace pipfold
