#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/engine/ui/Text.h"
#include "base/platform/Reachability.h"
#include "base/platform/Services.h"
#include "board/progress/ScoreHandler.h"
#include "play/DiceCompound.h"
#include "play/GameManager.h"
#include "scenes/GameScene.h"
#include "support/Harness.h"
#include "support/SceneReach.h"
#include "support/ScriptedSocialService.h"
#include "ui/screens/InGameGUI.h"
#include "ui/screens/MainMenuGUI.h"

namespace pipfold::test {
namespace {

// A game scene in a harness of its own, past the main menu.
std::unique_ptr<Harness> OpenGame() {
    auto h = std::make_unique<Harness>();
    GameScene::Register();
    h->engine().LoadSceneNow(GameScene::kName);
    h->Step(2);
    MainMenuGUI::instance->OnPlayButtonClick();
    h->Step(2);
    return h;
}

// The HUD's score and hammer price, as it reads them from its game now.
std::string HudReads(const Harness& h) {
    auto* hud = h.FindComponent<InGameGUI>("HUD");
    if (!hud || !hud->scoreText || !hud->hammerText) return "(no HUD)";
    hud->RefreshAll();
    return hud->scoreText->text + " " + hud->hammerText->text;
}

// Two games in one process: each one's components read the controller and
// the score of their own game, not those of the game that woke last.
TEST(SceneContextTest, TwoGamesSideBySideEachReadTheirOwnControllerAndScore) {
    platform::Services::SetNetwork(std::make_shared<platform::FixedReachability>(true));
    platform::Services::SetSocial(std::make_shared<platform::ScriptedSocialService>(true));
    {
        std::unique_ptr<Harness> first = OpenGame();
        std::unique_ptr<Harness> second = OpenGame();
        ScoreHandler* firstScore = SceneScore(first->engine());
        ScoreHandler* secondScore = SceneScore(second->engine());
        GameManager* firstGame = SceneGame(first->engine());
        GameManager* secondGame = SceneGame(second->engine());
        ASSERT_TRUE(firstScore && secondScore && firstGame && secondGame);
        EXPECT_NE(firstScore, secondScore);
        EXPECT_NE(firstGame, secondGame);
        ASSERT_TRUE(SceneGui(first->engine()) && SceneSounds(first->engine()));
        EXPECT_NE(SceneGui(first->engine()), SceneGui(second->engine()));
        EXPECT_NE(SceneSounds(first->engine()), SceneSounds(second->engine()));
        ASSERT_TRUE(ScenePiece(first->engine()));
        EXPECT_NE(ScenePiece(first->engine()), ScenePiece(second->engine()));

        firstScore->score = 11;
        firstGame->HammerPrice = 33;
        secondScore->score = 22;
        secondGame->HammerPrice = 44;
        EXPECT_EQ(HudReads(*first), "11 33");
        EXPECT_EQ(HudReads(*second), "22 44");

        // Once the second game is gone, the first one still reaches its own.
        second.reset();
        firstScore->score = 12;
        EXPECT_EQ(HudReads(*first), "12 33");
        EXPECT_EQ(SceneScore(first->engine()), firstScore);
    }
    platform::Services::SetNetwork(nullptr);
    platform::Services::SetSocial(nullptr);
}

}  // namespace
}  // namespace pipfold::test
