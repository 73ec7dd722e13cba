/*
 * Drives the main menu: each time its object is enabled it refills the texts, picks the level
 * badge and shows Continue when a saved game loads. Update then copies the score keeper's figures
 * into the texts every frame. Play and Continue both hide the menu before calling the game manager
 * and the GUI manager, but in opposite orders. A GameStarted event hides the menu too, through a
 * subscription held from Awake to OnDestroy.
 */
#include "ui/screens/MainMenuGUI.h"

#include <charconv>
#include <string>

#include "base/engine/GameObject.h"
#include "base/engine/ui/Button.h"
#include "base/engine/ui/Image.h"
#include "base/engine/ui/RectTransform.h"
#include "base/engine/ui/Text.h"
#include "base/platform/UrlOpener.h"
#include "board/progress/LevelHandler.h"
#include "board/progress/SavedGame.h"
#include "board/progress/ScoreHandler.h"
#include "core/FlowEvents.h"
#include "core/text/LanguageHelper.h"
#include "play/GameManager.h"
#include "ui/screens/GUIManager.h"
#include "ui/screens/MaskLayerController.h"
#include "ui/screens/RankingGUI.h"
#include "ui/screens/SoundsManager.h"

namespace pipfold {

MainMenuGUI::LevelBadge MainMenuGUI::BadgeForLevel(int level) {
    // Levels 10 to 59 use their tens digit as the index: level 37 gives 3 and scale 0.8. Anything
    // below 10, zero and negatives included, gives 0, and 60 or more gives 6, so the index stays
    // inside the seven scales.
    static constexpr float kScales[] = {0.5f, 0.6f, 0.7f, 0.8f, 0.85f, 0.9f, 1.0f};
    int index = level < 10 ? 0 : level >= 60 ? 6 : level / 10;
    return {index, kScales[index]};
}

void MainMenuGUI::Activate() {
    gameObject()->SetActive(true);
}

void MainMenuGUI::Deactivate() {
    gameObject()->SetActive(false);
}

void MainMenuGUI::OnEnable() {
    // The texts first, so the badge follows the level the player has now
    // rather than the one shown when the menu was last open.
    RefreshTexts();
    setLevelLogo();
    if (screenFly) screenFly->SetActive(false);
    if (friendRankGUI) friendRankGUI->SetActive(RankIsOpen);
    // The save is loaded only to learn whether there is one; its contents are dropped here.
    ShowContinue(SavedGame::Load().has_value());
}

void MainMenuGUI::ShowContinue(bool shown) {
    if (continueButton) continueButton->gameObject()->SetActive(shown);
    // PLAY makes room for Continue above it rather than the two overlapping.
    if (!playButton || !continueButton) return;
    if (auto* rt = playButton->GetComponent<engine::RectTransform>())
        rt->anchoredPosition = shown ? playBelowContinuePosition : playAlonePosition;
}

void MainMenuGUI::Update() {
    RefreshTexts();
}

void MainMenuGUI::RefreshTexts() {
    // Without a score keeper the texts keep what they last showed. Level and ring both come from
    // lifetimeScore, so they move together.
    ScoreHandler* sh = scene_.score();
    if (!sh) return;
    if (coinsText) coinsText->text = LanguageHelper::Number(sh->specialPoints);
    if (scoreText) scoreText->text = LanguageHelper::Number(sh->highScore);
    if (levelText)
        levelText->text = LanguageHelper::Number(LevelHandler::GetLevelByExp(sh->lifetimeScore));
    if (levelCircleFilled) {
        levelCircleFilled->SetFillAmount(LevelHandler::fillValueByExp(sh->lifetimeScore));
    }
}

void MainMenuGUI::RefreshCoins() {
    if (coinsText && scene_.score()) {
        coinsText->text = LanguageHelper::Number(scene_.score()->specialPoints);
    }
}

void MainMenuGUI::RefreshHighScore() {
    if (scoreText && scene_.score()) {
        scoreText->text = LanguageHelper::Number(scene_.score()->highScore);
    }
}

void MainMenuGUI::setLevelLogo() {
    if (!levelLogo || !levelText) return;
    // The level is read back from its text; a text that is not a number counts as level 1.
    const std::string& t = levelText->text;
    int level = 1;
    // from_chars stops at the first character that cannot belong to the number, so the end is
    // checked as well as the error: "12" gives level 12, while "12x" would also parse as 12 but
    // for that check, and falls back to 1.
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), level);
    if (ec != std::errc{} || end != t.data() + t.size()) level = 1;
    LevelBadge badge = BadgeForLevel(level);
    // With fewer pictures than badges the old picture stays, while the scale is still applied.
    if (badge.index < static_cast<int>(levelSprite.size())) {
        levelLogo->sprite = levelSprite[static_cast<size_t>(badge.index)];
    }
    levelLogo->transform()->SetLocalScale({badge.scale, badge.scale, badge.scale});
}

void MainMenuGUI::OnPlayButtonClick() {
    if (friendRankGUI) friendRankGUI->SetActive(false);
    Deactivate();
    // The HUD opens before StartGame here, the reverse of Continue, where the HUD needs the
    // restored values.
    if (GUIManager* gui = scene_.gui()) gui->ShowInGameGUI();
    if (GameManager* gm = scene_.game()) gm->StartGame();
}

void MainMenuGUI::OnContinueButtonClick() {
    if (!SavedGame::Load()) {
        // Dropped since the menu opened: nothing to continue.
        ShowContinue(false);
        return;
    }
    if (friendRankGUI) friendRankGUI->SetActive(false);
    Deactivate();
    // The HUD reads the restored prices and counts as it opens.
    if (GameManager* gm = scene_.game()) gm->ContinueGame();
    if (GUIManager* gui = scene_.gui()) gui->ShowInGameGUI();
}

void MainMenuGUI::OnSettingsButtonClick() {
    isSetting = true;
    SoundsManager::Play(&SoundsManager::UIButton);
    if (GUIManager* gui = scene_.gui()) gui->ShowSettingGUI();
}

void MainMenuGUI::onLeaderboardButtonClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
    // The leaderboard keeps nothing: the player's own best games instead.
    RankingGUI::Call(&RankingGUI::Show);
}

void MainMenuGUI::OnFacebookButtonClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
    if (friendRankGUI) friendRankGUI->SetActive(true);
}

void MainMenuGUI::LinkMoreGameInIOS() {
    SoundsManager::Play(&SoundsManager::UIButton);
    platform::UrlOpener::Current().Open(moreGameLinkInAndroid);
}

void MainMenuGUI::OpenUIMask() {
    // Loops over the addresses of the Ref fields, so the buttons held there are changed and one
    // left unset is skipped.
    for (auto* b :
         {&playButton, &LeaderBoardButton, &settingButton, &shoppingButton, &moreGameButton}) {
        if (*b) (*b)->interactable = false;
    }
}

void MainMenuGUI::CloseUIMask() {
    if (UIMask) UIMask->SetActive(false);
    for (auto* b :
         {&playButton, &LeaderBoardButton, &settingButton, &shoppingButton, &moreGameButton}) {
        if (*b) (*b)->interactable = true;
    }
}

void MainMenuGUI::CloseSFGUI() {
    MaskLayerController::Call(&MaskLayerController::DeadActivite);
    if (screenFlyGUI) screenFlyGUI->SetActive(false);
}

void MainMenuGUI::Awake() {
    SceneInstance::Awake();
    // The handler captures this, so OnDestroy has to close the subscription; otherwise a later
    // GameStarted would call into a destroyed menu.
    events_ = FlowEvents::GameStarted.Subscribe([this] { Deactivate(); });
}

void MainMenuGUI::OnDestroy() {
    events_.Close();
}

}  // namespace pipfold
