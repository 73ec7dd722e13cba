/*
 * Checks the coin and level arithmetic through static functions, then what a player keeps between
 * launches. The scene tests open the game, change coins, scores or flags and compare the score
 * handler's fields with the stored preferences. The last one opens a second scene on the same
 * folder, which stands for the next launch.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "base/engine/PlayerPrefs.h"
#include "board/progress/LevelHandler.h"
#include "board/progress/ScoreHandler.h"
#include "play/GameManager.h"
#include "support/SceneReach.h"
#include "support/TempDir.h"
#include "ui/screens/TutorialGUI.h"

namespace pipfold::test {
namespace {

TEST(CoinRewardTest, QuarterOfTheScoreDoubledOnceOrWhole) {
    struct Case {
        int score;
        bool doubleCoins, ad;
        int reward;
    };
    // The quarter is cut to a whole number before doubling: 7 gives 1, then 2, and 1003 gives 250,
    // then 500 rather than 501. Both bonuses together pay the full score instead of a second
    // doubling, so 7 pays 7.
    for (Case c : {Case{0, false, false, 0}, Case{0, true, true, 0}, Case{7, false, false, 1},
                   Case{7, false, true, 2}, Case{7, true, false, 2}, Case{7, true, true, 7},
                   Case{3, false, false, 0}, Case{1003, true, false, 500}}) {
        EXPECT_EQ(GameManager::CoinReward(c.score, c.doubleCoins, c.ad), c.reward)
            << c.score << " " << c.doubleCoins << " " << c.ad;
    }
}

TEST(LevelTest, LevelAndFillFromLifetimeScore) {
    EXPECT_EQ(LevelHandler::GetLevelByExp(0), 1);
    EXPECT_EQ(LevelHandler::GetLevelByExp(999), 1);
    EXPECT_NEAR(LevelHandler::fillValueByExp(999), 0.999f, 1e-6f);
    EXPECT_EQ(LevelHandler::GetLevelByExp(1000), 2);
    EXPECT_EQ(LevelHandler::fillValueByExp(1000), 0);
    // Each level spans 1000 points: 2500 is two full levels and half of the third.
    EXPECT_EQ(LevelHandler::GetLevelByExp(2500), 3);
    EXPECT_NEAR(LevelHandler::fillValueByExp(2500), 0.5f, 1e-6f);
}

class ProgressTest : public GameFixture {};

TEST_F(ProgressTest, FirstLaunchGiftsTwentyCoinsOnceAndOpensTheTutorial) {
    Open();
    ScoreHandler* sh = SceneScore();
    EXPECT_EQ(sh->specialPoints, 20);
    EXPECT_TRUE(TutorialGUI::instance->gameObject()->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TUTORIALSHOWN"), 1);
    EXPECT_TRUE(h().Find("TrashTip")->activeSelf());
    h().PressKey(engine::KeyCode::Space);
    SceneGame()->StartGame();
    h().Step();
    EXPECT_EQ(sh->specialPoints, 20);
    EXPECT_FALSE(TutorialGUI::instance->gameObject()->activeSelf());
}

TEST_F(ProgressTest, HighScoreIsStoredTheMomentItIsPassed) {
    Open();
    engine::PlayerPrefs::SetInt("HIGHSCORE", 100);
    ScoreHandler* sh = SceneScore();
    // The preference was written after the scene opened, so the handler must read it again. The
    // score then passes it, 95 + 10 = 105, while the lifetime total gains only the 10.
    sh->loadHighScoreFromPrefs();
    sh->score = 95;
    sh->increaseScore(10);
    EXPECT_EQ(sh->highScore, 105);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("HIGHSCORE"), 105);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LIFETIMESCORE"), 10);
}

TEST_F(ProgressTest, ProgressKeysSurviveARestartOfTheProcess) {
    TempDir folder;
    Open(true, folder.path());
    ScoreHandler* sh = SceneScore();
    sh->increaseScore(40);
    sh->increaseSpecialPoints(100);  // 120 with the first-launch gift
    sh->removeSpecialPoints(20);     // a spend, then the process dies
    sh->SaveNumberOfTime();
    sh->SaveUseDustbinState();
    sh->SaveFristUseShovel();
    sh->SaveFristExplodeSkillState();
    sh->SaveDoubleCoinsState();
    sh->SaveVoiceStateOff();
    h().Step();

    // A new engine on the same folder: the next launch.
    Open(false, folder.path());
    // The old pointer belonged to the first scene, so the handler is looked up again. Coins come
    // back as 120 - 20 = 100.
    sh = SceneScore();
    EXPECT_EQ(sh->highScore, 40);
    EXPECT_EQ(sh->lifetimeScore, 40);
    EXPECT_EQ(sh->specialPoints, 100);
    EXPECT_EQ(sh->numberOfTime, 1);
    EXPECT_EQ(sh->doublCoinsState, "true");
    sh->LoadFirstUseDustbin();
    sh->LoadFristUseShovelState();
    sh->LoadFristUseExplodeSkil();
    sh->LoadVoiceState();
    EXPECT_EQ(sh->fristUseDustbin, "true");
    EXPECT_EQ(sh->fristUseShovel, "true");
    EXPECT_EQ(sh->fristUseExplodeSkill, "true");
    EXPECT_EQ(sh->voiceState, "off");
    EXPECT_TRUE(TutorialGUI::instance->tutorialShown());
    // Locals are destroyed before the fixture's teardown, so the engine is closed here, while its
    // folder still exists.
    harness_.reset();
}

}  // namespace
}  // namespace pipfold::test
