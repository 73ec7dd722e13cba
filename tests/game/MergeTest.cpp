/*
 * Checks which dice merge, onto which tile, in what order and with what effect on score, sound and
 * bombs. Each test lays out a board, drops a piece on a chosen tile and waits. A listener on the
 * merge event records the merges in between, since the final board shows only the last result of a
 * chain. Some tests replace that listener or step frame by frame, to watch the moments inside a
 * merge.
 */
#include <gtest/gtest.h>

#include <map>

#include "GameFixture.h"
#include "base/engine/PlayerPrefs.h"
#include "base/engine/PrefsStore.h"
#include "base/engine/anim/SkeletonAnimation.h"
#include "base/engine/ui/Text.h"
#include "board/progress/ScoreHandler.h"
#include "core/BoardEvents.h"
#include "core/ProgressEvents.h"
#include "play/Dice.h"
#include "play/GameManager.h"
#include "play/Merger.h"
#include "support/SceneReach.h"
#include "ui/screens/InGameGUI.h"
#include "ui/screens/SoundsManager.h"

namespace pipfold::test {
namespace {

using engine::Vector3;

// One merge as the event reported it. It keeps row and column numbers instead of tile pointers, so
// it can be compared directly and does not depend on the scene living on.
struct MergeSeen {
    std::pair<int, int> root;
    std::vector<std::pair<int, int>> tiles;
    int value;
    int result;
};

class MergeTest : public GameFixture {
  protected:
    // The listener is set after the scene is open and before any piece is dropped, so it hears
    // each merge of the test. Tests that assign their own handler to the same slot replace it, and
    // merges then stays empty.
    void SetUp() override {
        Open();
        BoardEvents::Merge.first() = [this](GridTile* root, const std::vector<GridTile*>& t, int v,
                                            int r) {
            MergeSeen m{{root->rowIndex, root->tileIndex}, {}, v, r};
            for (GridTile* g : t) m.tiles.push_back({g->rowIndex, g->tileIndex});
            merges.push_back(m);
        };
    }
    std::vector<MergeSeen> merges;
};

TEST_F(MergeTest, ThreeInARowMergeOntoTheDroppedTile) {
    SetBoard({"0 2 2 0 0"});
    SetPiece({2});
    DragPieceToTile(0, 0);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_EQ(merges[0].root, std::make_pair(0, 0));
    EXPECT_EQ(merges[0].value, 2);
    EXPECT_EQ(merges[0].result, 3);
    EXPECT_EQ(Row(0), "3 0 0 0 0");
    EXPECT_EQ(Tile(0, 0)->placedDice->diceValue, 3);
    // Three dice of value 2 give 3 × 2 = 6 points.
    EXPECT_EQ(SceneScore()->score, 6);
    EXPECT_EQ(SceneScore()->secondaryScore, 1);
    EXPECT_EQ(InGameGUI::instance->scoreText->text, "6");
}

TEST_F(MergeTest, TwoEqualDiceStay) {
    SetBoard({"0 2 0 0 0"});
    SetPiece({2});
    DragPieceToTile(0, 0);
    ASSERT_TRUE(Settle());
    // Two equal neighbours are no group: there is no event, no points, and both dice stay on the
    // board.
    EXPECT_TRUE(merges.empty());
    EXPECT_EQ(Row(0), "2 2 0 0 0");
    EXPECT_EQ(SceneScore()->score, 0);
}

TEST_F(MergeTest, LowerValueTriedFirstAndEqualValuesLaterFirst) {
    SetBoard({"3 2 0 0 0", "2 2 0 0 0"});
    struct Case {
        std::pair<int, int> a, b, first;
    };
    // (0,0)=3, (0,1)=2: the 2 first. (0,1)=2, (1,0)=2: equal, the later one first.
    for (Case c : {Case{{0, 0}, {0, 1}, {0, 1}}, Case{{0, 1}, {0, 0}, {0, 1}},
                   Case{{0, 1}, {1, 0}, {1, 0}}, Case{{1, 0}, {0, 1}, {0, 1}}}) {
        // Only the order of checking is tested, so the function gets its tiles directly and no
        // piece is dropped.
        Merger::TileList in{Tile(c.a.first, c.a.second), Tile(c.b.first, c.b.second)};
        Merger::TileList out = Merger::ReOrderTiletocheckList(in);
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[0].get(), Tile(c.first.first, c.first.second));
    }
}

TEST_F(MergeTest, MergesChainOnTheSameRoot) {
    SetBoard({"0 2 2 0 0", "3 0 0 0 0", "3 0 0 0 0"});
    SetPiece({2});
    DragPieceToTile(0, 0);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(merges.size(), 2u);
    EXPECT_EQ(merges[0].result, 3);
    EXPECT_EQ(merges[1].root, std::make_pair(0, 0));
    EXPECT_EQ(merges[1].value, 3);
    EXPECT_EQ(merges[1].result, 4);
    EXPECT_EQ(Row(0), "4 0 0 0 0");
    EXPECT_EQ(Row(1), "0 0 0 0 0");
    // The 2s give 3 × 2 = 6. The 3 they leave at (0,0) joins the two 3s below it for another 3 × 3
    // = 9, which makes 15 points and two merges.
    EXPECT_EQ(SceneScore()->score, 6 + 9);
    EXPECT_EQ(SceneScore()->secondaryScore, 2);
}

// Each die's score is stored as it is added, but a merge takes them to disk in
// one commit: a commit is a disk write, and one per die (two while the best
// score rises) cost the frame that starts a merge several of them.
TEST_F(MergeTest, AMergesScoreReachesTheDiskInOneCommit) {
    engine::PrefsStore& store = engine::PlayerPrefs::Store();
    // Commits stand for disk writes only when the store has a file behind it.
    ASSERT_TRUE(store.persistent());
    std::vector<long> commitsPerMerge;
    // Negative means that no merge is being measured. The first score change of a merge notes the
    // commit count, later changes leave it alone, and the merge event takes the difference and
    // resets it for the next link of the chain.
    long before = -1;
    ProgressEvents::ScoreChanged.first() = [&] {
        if (before < 0) before = store.commits();
    };
    BoardEvents::Merge.first() = [&](GridTile*, const std::vector<GridTile*>&, int, int) {
        commitsPerMerge.push_back(store.commits() - before);
        before = -1;
    };
    SetBoard({"0 2 2 0 0", "3 0 0 0 0", "3 0 0 0 0"});
    SetPiece({2});
    DragPieceToTile(0, 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(commitsPerMerge, (std::vector<long>{1, 1}));
    // What the file holds, read beside the game's own connection.
    ScoreHandler* sh = SceneScore();
    // A second store opened on the same path reads what was written, not what the running game
    // holds in memory.
    engine::PrefsStore file(store.path());
    EXPECT_EQ(file.GetInt(ScoreHandler::LIFETIMESCORE_KEY), sh->lifetimeScore);
    EXPECT_EQ(file.GetInt(ScoreHandler::HIGHSCORE_KEY), sh->highScore);
    EXPECT_EQ(sh->highScore, 6 + 9);
}

TEST_F(MergeTest, BothDiceOfAPieceInOneGroupMergeOnce) {
    SetBoard({"0 0 2 0 0"});
    SetPiece({2, 2});
    DragPieceToTile(0, 0);
    ASSERT_TRUE(Settle());
    // Both dropped dice belong to the same row of three 2s, but the group may be merged only once.
    ASSERT_EQ(merges.size(), 1u);
    // Equal values: the later die's tile is the root.
    EXPECT_EQ(merges[0].root, std::make_pair(0, 1));
    EXPECT_EQ(Row(0), "0 3 0 0 0");
}

TEST_F(MergeTest, LShapedGroupSlidesLeafFirst) {
    SetBoard({"0 0 0 0 0", "0 0 4 0 0", "0 0 4 0 0"});
    // These references turn false when their die is destroyed, which is how the loop below sees
    // the leaf arrive.
    engine::Ref<Dice> corner = Tile(1, 2)->placedDice;  // slides onto the root
    engine::Ref<Dice> leaf = Tile(2, 2)->placedDice;    // slides onto the corner
    const Vector3 cornerAt = corner->transform()->position();
    const Vector3 leafAt = leaf->transform()->position();
    SetPiece({4});
    DragPieceToTile(1, 1);
    // Frame numbers, with -1 for something not yet seen.
    int leafMoved = -1, cornerMoved = -1, leafArrived = -1;
    std::string leafClip, cornerClip;
    for (int f = 0; f < 200 && corner; ++f) {
        if (leaf && leafMoved < 0 && leaf->transform()->position() != leafAt) {
            leafMoved = f;
            leafClip = leaf->FaceAnimation()->currentAnimationName();
        }
        // Checked before the corner's movement, so an arrival in the very frame in which the
        // corner starts still counts as having come first.
        if (leafMoved >= 0 && leafArrived < 0 && !leaf) leafArrived = f;
        if (corner->transform()->position() != cornerAt) {
            cornerMoved = f;
            cornerClip = corner->FaceAnimation()->currentAnimationName();
            break;
        }
        h().Step();
    }
    ASSERT_GE(leafMoved, 0);
    ASSERT_GE(cornerMoved, 0);
    EXPECT_LT(leafMoved, cornerMoved);
    EXPECT_GE(leafArrived, 0) << "the corner die moved before the leaf arrived";
    // The leaf slides along its column and the corner along its row, and each die's face plays the
    // clip for its own direction.
    EXPECT_EQ(leafClip, "V");
    EXPECT_EQ(cornerClip, "H");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Row(1), "0 5 0 0 0");
}

TEST_F(MergeTest, SevensTurnIntoABombThatFliesToTheSkillButton) {
    int bombs = 0;
    BoardEvents::BombAward.first() = [&](int count) { bombs = count; };
    SoundsManager* sm = SceneSounds();
    // Sounds are counted from here, so earlier plays do not matter.
    int explosions = sm->explosion->playCount();
    SetBoard({"0 7 7 0 0"});
    SetPiece({7});
    DragPieceToTile(0, 0);
    ASSERT_TRUE(h().StepUntil([&] { return bombs > 0; }, 300));
    GameManager* gm = SceneGame();
    EXPECT_EQ(gm->skillCount, 1);
    // The charge is counted at once, but the bomb cannot be dragged until its flight to the button
    // is over.
    EXPECT_FALSE(gm->canDragSkill);
    EXPECT_EQ(sm->explosion->playCount() - explosions, 1);
    EXPECT_EQ(Row(0), "0 0 0 0 0");
    ASSERT_TRUE(Merger::instance->f8Perfabs);
    // Keeps hold of the first bomb object, so the second award can be shown to destroy it.
    engine::Ref<engine::GameObject> first = Merger::instance->f8Perfabs;
    // The two waits bracket the end of the flight: still locked after 1.45 seconds, free after
    // 1.55.
    h().StepSeconds(1.45);
    EXPECT_FALSE(gm->canDragSkill);
    h().StepSeconds(0.1);
    EXPECT_TRUE(gm->canDragSkill);
    Vector3 skill = h().Find("Skill")->transform()->position();
    EXPECT_LT(Vector3::Distance(first->transform()->position(), skill), 1e-3f);
    EXPECT_TRUE(h().Find("Skill")->activeSelf());
    EXPECT_EQ(InGameGUI::instance->skillCount->text, "1");

    // A second award replaces the bomb object; the count shows 2.
    ASSERT_TRUE(Settle());
    SetBoard({"0 7 7 0 0"});
    SetPiece({7});
    DragPieceToTile(0, 0);
    ASSERT_TRUE(h().StepUntil([&] { return bombs > 1; }, 300));
    h().Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(gm->skillCount, 2);
    EXPECT_EQ(InGameGUI::instance->skillCount->text, "2");
}

}  // namespace
}  // namespace pipfold::test
