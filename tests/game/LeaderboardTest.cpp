/*
 * Checks the sign-in and the end of a game against a scripted player service. The sign-in tests
 * install a service that holds its answer back, so the test decides when it arrives, even after
 * the scene is gone. The score tests end a game with a chosen score, then look at the best score
 * and, in one case, at what the service was sent.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "GameFixture.h"
#include "base/engine/Log.h"
#include "base/platform/Services.h"
#include "board/progress/ScoreHandler.h"
#include "core/BoardEvents.h"
#include "core/FlowEvents.h"
#include "play/GameManager.h"
#include "scenes/SocialObjects.h"
#include "support/SceneReach.h"
#include "support/ScriptedSocialService.h"
#include "ui/screens/InGameGUI.h"
#include "ui/social/RankManager.h"

namespace pipfold::test {
namespace {

class LeaderboardTest : public GameFixture {
  protected:
    // A full board but for (4,4), without a group anywhere; a 5 dropped there ends the game.
    void EndGameWithScore(int score) {
        // The free corner has a 1 above it and a 2 to its left, so the 5 merges with nothing and
        // the score set below stays as it is until the game ends.
        SetBoard({"1 2 3 4 5", "3 4 5 1 2", "5 1 2 3 4", "2 3 4 5 1", "4 5 1 2 0"});
        SceneScore()->score = score;
        bool over = false;
        BoardEvents::GameOver.first() = [&](int, int) { over = true; };
        SetPiece({5});
        DragPieceToTile(4, 4);
        ASSERT_TRUE(h().StepUntil([&] { return over; }, 180));
        // Two more frames let work that follows the event finish before the caller looks at the
        // scores.
        h().Step(2);
    }
};

TEST_F(LeaderboardTest, SignInAnswerIsLogged) {
    // Each answer has to write its own line and must not write the other's, so a handler that logs
    // both is caught.
    struct Case {
        bool success;
        const char* line;
        const char* notLine;
    };
    for (const Case& c :
         {Case{true, "Authenticated, checking achievements", "Failed to authenticate"},
          Case{false, "Failed to authenticate", "Authenticated, checking achievements"}}) {
        SCOPED_TRACE(c.line);
        // Built without an answer, the service leaves the request open until Answer is called. It
        // has to be in place before Open, because the request is made as the scene starts.
        social_ = std::make_shared<platform::ScriptedSocialService>(std::nullopt);
        platform::Services::SetSocial(social_);
        engine::LogCapture log;
        Open(false);
        // Asked once when the controller starts; nothing is logged before the answer.
        EXPECT_EQ(social_->authenticationRequests, 1);
        EXPECT_FALSE(log.Contains(c.line));
        ASSERT_TRUE(social_->Answer(c.success));
        EXPECT_EQ(log.Count(c.line), 1);
        EXPECT_FALSE(log.Contains(c.notLine));
    }
}

TEST_F(LeaderboardTest, AnswerAfterTheSceneIsGoneIsDropped) {
    social_ = std::make_shared<platform::ScriptedSocialService>(std::nullopt);
    platform::Services::SetSocial(social_);
    Open(false);
    harness_.reset();
    engine::LogCapture log;
    // The assertion shows that a request was still waiting. Without it, an empty log could just
    // mean that nobody had asked.
    ASSERT_TRUE(social_->Answer(true));
    EXPECT_FALSE(log.Contains("Authenticated"));
}

// A new best is kept and announced with the final score; the leaderboard
// façade posts nothing, whatever it is handed.
TEST_F(LeaderboardTest, NewHighScoreIsKeptAndTheFacadePostsNothing) {
    Open();
    AddSocialObjects();  // the leaderboard façade, as the game scene builds it
    // One below the score to come, the smallest step that still makes a new best.
    InGameGUI::instance->lastHighScore = 29;
    int finalScore = -1;
    FlowEvents::FinalScore.first() = [&](int score) { finalScore = score; };
    EndGameWithScore(30);
    EXPECT_EQ(SceneScore()->highScore, 30);
    EXPECT_EQ(finalScore, 30);
    ASSERT_NE(RankManager::instance, nullptr);
    // Zero, an ordinary score, a negative one and the largest 64-bit value; none may reach the
    // service.
    for (std::int64_t score : {std::int64_t{0}, std::int64_t{30}, std::int64_t{-5},
                               std::numeric_limits<std::int64_t>::max()}) {
        RankManager::instance->reportScore(score);
    }
    EXPECT_TRUE(social_->reports.empty());
}

TEST_F(LeaderboardTest, EqualOrLowerScoreIsNoNewBest) {
    // 30 is the tie and 31 the better old score, so a comparison that accepted equality would
    // still leave 30 in place, while one that always overwrote would fail on 31.
    for (int best : {30, 31}) {
        SCOPED_TRACE(best);
        Open();
        AddSocialObjects();
        InGameGUI::instance->lastHighScore = best;
        SceneScore()->highScore = best;
        EndGameWithScore(30);
        EXPECT_EQ(SceneScore()->highScore, best);
    }
}

TEST_F(LeaderboardTest, WithoutAFacadeTheGameOverStillCompletes) {
    Open();
    // Find gives one object at a time, so this repeats until none is left. The destruction has to
    // be immediate: with a delayed one, Find could return the same object again and the loop would
    // not end.
    for (engine::GameObject* go = h().Find("RankManager"); go; go = h().Find("RankManager")) {
        engine::Object::DestroyImmediate(go);
    }
    ASSERT_EQ(RankManager::instance, nullptr);
    InGameGUI::instance->lastHighScore = 0;
    EndGameWithScore(12);
    EXPECT_EQ(SceneScore()->highScore, 12);
}

}  // namespace
}  // namespace pipfold::test
