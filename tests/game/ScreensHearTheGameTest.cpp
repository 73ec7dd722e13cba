/*
 * Triggers one action on the game, score or skill object and then reads what the player would see:
 * active flags, texts, animation names. Each case begins with Open, dismisses the tutorial with
 * the Space key where it would be in the way, and reaches the screens through their instance
 * pointers. Expected values are taken relative to a reading made beforehand where the starting
 * state is not fixed by the test.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/PlayerPrefs.h"
#include "base/engine/Ref.h"
#include "base/engine/anim/SkeletonAnimation.h"
#include "base/engine/ui/Text.h"
#include "base/platform/Services.h"
#include "board/progress/ScoreHandler.h"
#include "core/FlowEvents.h"
#include "play/ExplodeSkill.h"
#include "play/GameManager.h"
#include "support/SceneReach.h"
#include "ui/screens/GUIManager.h"
#include "ui/screens/InGameGUI.h"
#include "ui/screens/MainMenuGUI.h"
#include "ui/screens/MaskLayerController.h"
#include "ui/screens/Pause.h"
#include "ui/screens/TutorialGUI.h"

// The game tells the screens what happened through its events; each case is
// one thing the game does and what a screen must show for it.
namespace pipfold::test {
namespace {

class ScreensHearTheGame : public GameFixture {
  protected:
    static bool MaskShown() { return SceneGui()->maskGUI->gameObject()->activeSelf(); }
    // The assertion sits in a helper, so a failure returns from the helper only; the calling test
    // records it and carries on.
    void CloseTutorial() {
        h().PressKey(engine::KeyCode::Space);
        ASSERT_FALSE(TutorialGUI::instance->gameObject()->activeSelf());
    }
};

TEST_F(ScreensHearTheGame, AFirstGameClosesTheMenuAndOpensTheTutorialWithAGift) {
    // With false the main menu is still open, as the next line checks, so the StartGame call below
    // is what has to close it.
    Open(false);
    ASSERT_TRUE(MainMenuGUI::instance->gameObject()->activeSelf());
    // Read before the start, so the gift is measured as a difference of 20 on top of whatever
    // balance Open left.
    const int coins = SceneScore()->specialPoints;
    SceneGame()->StartGame();
    EXPECT_FALSE(MainMenuGUI::instance->gameObject()->activeSelf());
    EXPECT_TRUE(TutorialGUI::instance->gameObject()->activeSelf());
    EXPECT_TRUE(MaskShown());
    EXPECT_EQ(SceneScore()->specialPoints, coins + 20);
}

TEST_F(ScreensHearTheGame, OnlyARestartFromThePauseMenuResumes) {
    // Each round opens the game anew, so the second does not inherit the first one's pause. For
    // true both the pause and the mask must be gone; for false both must still be there.
    for (bool fromPause : {true, false}) {
        SCOPED_TRACE(fromPause);
        Open();
        CloseTutorial();
        Pause::instance->InPause();
        ASSERT_TRUE(SceneGame()->gamePaused);
        SceneGame()->RestartGame(fromPause);
        EXPECT_EQ(SceneGame()->gamePaused, !fromPause);
        EXPECT_EQ(MaskShown(), !fromPause);
    }
}

TEST_F(ScreensHearTheGame, TheHammerGraphicSettlesASecondAfterItsTap) {
    Open();
    // Marks the hammer's page as already seen; otherwise the tap on the button would open that
    // page and leave the hammer unarmed.
    SceneScore()->SaveFristUseShovel();
    CloseTutorial();
    SetBoard({"3 4 0 0 0"});
    TapUi("HammerButton");
    ASSERT_TRUE(InGameGUI::instance->useHammer);
    const engine::Vector3 at = h().WorldToScreen(Tile(0, 0)->transform()->position());
    h().TapScreen(at.x, at.y);
    auto* shovel = h().Find("Shovel")->GetComponent<engine::SkeletonAnimation>();
    EXPECT_EQ(shovel->currentAnimationName(), "product2");
    // The two waits bracket the one second: at 0.8 s the hit animation still plays, at 1.2 s in
    // total it has given way to idle.
    h().StepSeconds(0.8);
    EXPECT_EQ(shovel->currentAnimationName(), "product2");
    h().StepSeconds(0.4);
    EXPECT_EQ(shovel->currentAnimationName(), "idle");
}

TEST_F(ScreensHearTheGame, TheFirstBombPressShowsItsPageOverTheMask) {
    Open();
    CloseTutorial();
    // Without this check a mask left over from the tutorial would satisfy the expectation below.
    ASSERT_FALSE(MaskShown());
    EXPECT_TRUE(ExplodeSkill::instance->ShowHelpIfNew());
    EXPECT_TRUE(MaskShown());
    EXPECT_TRUE(TutorialGUI::instance->pager3->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetString(ScoreHandler::FIRSTUSEEXPLODE_KEY), "true");
}

TEST_F(ScreensHearTheGame, ANewBestScoreShowsOnTheHudAtOnce) {
    Open();
    ScoreHandler* sh = SceneScore();
    // The argument is computed from the old best before the call, so the new score passes it
    // whatever it was: a best of 100 adds 107 points.
    sh->increaseScore(sh->highScore + 7);
    EXPECT_EQ(InGameGUI::instance->highScoreText->text, std::to_string(sh->highScore));
    EXPECT_EQ(InGameGUI::instance->scoreText->text, std::to_string(sh->score));
}

// The test-mode button logs an empty error line and asks for the settlement.
TEST_F(ScreensHearTheGame, TestModeOpensTheSettlement) {
    Open();
    CloseTutorial();
    int asked = 0;
    FlowEvents::AccountRequested.first() = [&] { ++asked; };
    // Starts after the scene is open, so only lines written by TestMode are counted.
    engine::LogCapture log;
    SceneGame()->TestMode();
    EXPECT_EQ(asked, 1);
    int emptyErrors = 0;
    for (const auto& line : log.lines()) {
        // The condition adds 1 for an error line without text and 0 for other lines.
        emptyErrors += line.level == engine::LogLevel::Error && line.text.empty();
    }
    EXPECT_EQ(emptyErrors, 1);
}

// The difficulty test button names the system language in a notice, which the
// game cannot draw itself: the screens draw it when the game asks.
TEST_F(ScreensHearTheGame, TestDifficultyShowsTheSystemLanguageAsANotice) {
    Open();
    CloseTutorial();
    platform::DeviceInfo device = platform::Services::Device();
    const platform::DeviceInfo before = device;
    device.systemLanguage = "ChineseSimplified";
    platform::Services::SetDevice(device);
    SceneGame()->TestDiffculty();
    // Put back before the assertions, because a failing ASSERT leaves the test at once and would
    // otherwise hand the changed language to later tests.
    platform::Services::SetDevice(before);
    engine::Ref<engine::GameObject> toast = engine::GameObject::Find("Toast");
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->GetComponentInChildren<engine::Text>()->text, "ChineseSimplified");
}

}  // namespace
}  // namespace pipfold::test
