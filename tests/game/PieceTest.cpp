/*
 * Plays the game through simulated presses, drags and taps and checks where the dice end up. A
 * typical test sets the board or the piece, makes a gesture, lets the scene settle and reads the
 * tiles and sound counters. The fixture opens a scene before each test and turns two board events
 * into a list of drops and a refusal count, which tell an accepted drop from a refused one. Later
 * tests cover turned pairs, ignored input and game over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.h"
#include "base/engine/Camera.h"
#include "base/engine/GameObject.h"
#include "base/engine/PlayerPrefs.h"
#include "base/engine/Random.h"
#include "board/DicePointHandler.h"
#include "board/GridMap.h"
#include "board/progress/ScoreHandler.h"
#include "core/BoardEvents.h"
#include "play/Dice.h"
#include "play/DiceCompound.h"
#include "play/GameManager.h"
#include "support/SceneReach.h"
#include "ui/screens/AccountGameOver.h"
#include "ui/screens/SoundsManager.h"

namespace pipfold::test {
namespace {

using engine::Vector3;

class PieceTest : public GameFixture {
  protected:
    void SetUp() override {
        Open();
        BoardEvents::Drop.first() = [this](const std::vector<GridTile*>& t) { drops.push_back(t); };
        BoardEvents::Refused.first() = [this] { ++refused; };
    }
    DiceCompound* piece() { return ScenePiece(); }
    int Sound(engine::Ref<engine::AudioSource> SoundsManager::*s) {
        return (SceneSounds()->*s)->playCount();
    }
    std::vector<std::vector<GridTile*>> drops;
    int refused = 0;
};

TEST_F(PieceTest, FirstDiceAlternateBetweenOneAndTwo) {
    // debugmode is off in the shipped scene: dice start from 1 and 2.
    EXPECT_FALSE(DicePointHandler::instance->debugmode);
    // Zero never equals an expected value, so the first draw is taken as it is. After that the
    // inner loop redraws until the value changes, which makes the test see both 1 and 2; a
    // generator stuck on one of them would never leave the loop.
    int last = 0;
    for (int i = 0; i < 20; ++i) {
        int v = 0;
        do {
            v = Dice::GetRandomDiceValue();
        } while (v == last);
        EXPECT_TRUE(v == 1 || v == 2) << v;
        last = v;
    }
    SceneGame()->spiderProbability = 100;
    DicePointHandler::instance->DiceScore = 7;
    for (int i = 0; i < 200; ++i) EXPECT_LT(Dice::GetRandomDiceValue(), 7);
}

TEST_F(PieceTest, DropAcceptedWithinReachOfAnEmptyTile) {
    struct Case {
        float offset;
        bool placed;
    };
    // The two offsets sit on either side of the reach, which lies between 0.44 and 0.46. Each case
    // opens its own scene, so the die placed by the first can't occupy the tile in the second.
    for (Case c : {Case{0.44f, true}, Case{0.46f, false}}) {
        Open();
        SetPiece({3});
        int wrong = Sound(&SoundsManager::wrongDrop);
        // Diagonally: the neighbouring tiles stay farther away.
        const float d = c.offset / std::sqrt(2.f);
        // Equal steps on both axes give back the full offset: 0.44 / sqrt(2) is about 0.311, and a
        // move of (0.311, 0.311) is 0.44 long.
        DragPieceTo(Tile(2, 2)->transform()->position() + Vector3(d, d, 0));
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Tile(2, 2)->tileValue == 3, c.placed) << c.offset;
        EXPECT_EQ(Sound(&SoundsManager::wrongDrop) - wrong, c.placed ? 0 : 1) << c.offset;
    }
}

TEST_F(PieceTest, RefusedDropOnAnOccupiedTileGlidesHome) {
    SetBoard({"0 0 0 0 0", "0 0 0 0 0", "0 0 5 0 0"});
    SetPiece({3});
    DragPieceToTile(2, 2);
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(drops.empty());
    ASSERT_TRUE(Settle());
    EXPECT_LT(Vector3::Distance(piece()->transform()->position(), piece()->HomeWorldPosition()),
              1e-3f);
    EXPECT_EQ(piece()->dragOffset, 0);
    EXPECT_EQ(Tile(2, 2)->tileValue, 5);
}

TEST_F(PieceTest, PairNearestToOneTileIsRefused) {
    SetPiece({1, 3});
    // First die on the last column: the second hangs past the edge, nearest the same tile.
    DragPieceToTile(1, 4);
    EXPECT_EQ(refused, 1);
    ASSERT_TRUE(Settle());
    // Neither die is placed, not even the first, which was right over an empty tile.
    EXPECT_EQ(Tile(1, 4)->tileValue, 0);
}

TEST_F(PieceTest, PairLandsOnTwoTilesAndANewPieceIsDealt) {
    SetPiece({1, 3});
    // Keeps hold of the die itself, since the piece has other dice after the drop; the tile must
    // take over this same object.
    engine::Ref<Dice> left = piece()->dices[0];
    DragPieceToTile(3, 1);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(Row(3), "0 1 3 0 0");
    EXPECT_EQ(Tile(3, 1)->placedDice.get(), left.get());
    EXPECT_EQ(left->gameObject()->tag(), "Dice");
    EXPECT_EQ(left->transform()->parent(), nullptr);
    EXPECT_NE(piece()->dices.front().get(), left.get());
}

TEST_F(PieceTest, TapTurnsAPairAQuarterAndFourTapsComeBack) {
    SetPiece({1, 3});
    const Vector3 leftAt = piece()->dices[0]->transform()->position();
    TapPiece();
    h().StepSeconds(0.4);
    EXPECT_NEAR(piece()->transform()->eulerAngles().z, 90, 1e-3f);
    Vector3 home = piece()->HomeWorldPosition();
    EXPECT_LT(Vector3::Distance(piece()->transform()->position(), home), 1e-4f);
    // Turned about the piece's origin: the left die is now below it.
    Vector3 turned = piece()->dices[0]->transform()->position();
    // The left die starts 0.45 left of the origin; a quarter turn counterclockwise carries (-0.45,
    // 0) to (0, -0.45).
    EXPECT_NEAR(turned.x, home.x, 1e-3f);
    EXPECT_NEAR(turned.y, home.y - 0.45f, 1e-3f);
    // Faces stay upright.
    EXPECT_NEAR(piece()->dices[0]->transform()->eulerAngles().z, 0, 1e-3f);
    for (int i = 0; i < 3; ++i) {
        TapPiece();
        h().StepSeconds(0.4);
    }
    Vector3 back = piece()->dices[0]->transform()->position();
    EXPECT_NEAR(back.x, leftAt.x, 1e-3f);
    EXPECT_NEAR(back.y, leftAt.y, 1e-3f);
    EXPECT_TRUE(drops.empty());
}

TEST_F(PieceTest, TurnedPairDropsUpright) {
    SetPiece({1, 3});
    TapPiece();
    h().StepSeconds(0.4);
    DragPieceToTile(2, 0);
    ASSERT_TRUE(Settle());
    // The turn put the first die at the bottom, and row numbers grow downward, so the 3 lands one
    // row up, in row 1.
    EXPECT_EQ(Tile(2, 0)->tileValue, 1);
    EXPECT_EQ(Tile(1, 0)->tileValue, 3);
    EXPECT_EQ(piece()->transform()->eulerAngles().z, 0);
}

TEST_F(PieceTest, DropDuringATurnPlacesNothingAndResetsTheAngles) {
    SetPiece({1, 3});
    int born = Sound(&SoundsManager::born);
    TapPiece();
    // A quick drag while the turn still runs (it takes 0.3 s).
    Vector3 grab = h().WorldToScreen(piece()->HomeWorldPosition());
    h().PressScreen(grab.x, grab.y);
    // Steer the first die onto the tile for a dozen frames, then let go.
    const Vector3 at = Tile(2, 2)->transform()->position();
    const float ppu = h().WorldToScreen({1, 0, 0}).x - h().WorldToScreen({0, 0, 0}).x;
    // A first guess only, aimed one unit below the tile. Each pass of the loop then reads where
    // the turning die really is and adds the remaining gap in pixels: at 100 pixels per unit, a
    // die 0.2 too far left moves the pointer 20 to the right. One fixed aim would miss, as the die
    // swings while it is dragged.
    Vector3 p = grab + Vector3(0, (at.y - 1 - piece()->HomeWorldPosition().y) * ppu, 0);
    for (int i = 0; i < 12; ++i) {
        h().MoveScreen(p.x, p.y);
        Vector3 d = FirstDie();
        p = p + Vector3((at.x - d.x) * ppu, (at.y - d.y) * ppu, 0);
    }
    // Both conditions must hold at release: the turn is unfinished, and the die is within reach of
    // an empty tile. Otherwise the refusal could come from distance alone and would say nothing
    // about the turn.
    ASSERT_LT(piece()->rotationLerper, 1.f);
    ASSERT_LT(Vector3::Distance(FirstDie(), at), 0.45f);
    h().ReleaseScreen(p.x, p.y);
    EXPECT_EQ(Sound(&SoundsManager::born) - born, 1);
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(drops.empty());
    // The turn is dropped, not finished: target and actual angle are both back at 0 before the
    // scene is left to settle.
    EXPECT_EQ(piece()->targetRotation.z, 0);
    EXPECT_EQ(piece()->transform()->eulerAngles().z, 0);
    ASSERT_TRUE(Settle());
    for (const auto& t : GridMap::instance->tiles) EXPECT_TRUE(t->isEmpty());
}

TEST_F(PieceTest, InputIgnoredInTheMenuAndWhilePaused) {
    Open(false);
    Vector3 home = piece()->HomeWorldPosition();
    DragPieceToTile(2, 2);
    EXPECT_TRUE(drops.empty());
    Open();
    SceneGame()->gamePaused = true;
    DragPieceToTile(2, 2);
    h().Step(30);
    EXPECT_TRUE(drops.empty());
    EXPECT_LT(Vector3::Distance(piece()->transform()->position(), piece()->HomeWorldPosition()),
              1e-3f);
    (void)home;
}

// A board where no two neighbours are equal, with the last tile left free.
void FillWithoutMerges(GameFixture& f, int freeRow, int freeCol) {
    std::vector<std::string> rows;
    for (int r = 0; r < 5; ++r) {
        std::string s;
        for (int c = 0; c < 5; ++c) {
            // Moving one column right changes the value by 1 and one row down by 2, both modulo 5,
            // so no neighbours match. Row 0 reads 1 2 3 4 5 and row 1 reads 3 4 5 1 2.
            int v = (r == freeRow && c == freeCol) ? 0 : (r * 2 + c) % 5 + 1;
            s += std::to_string(v) + " ";
        }
        rows.push_back(s);
    }
    (void)f;
    GameFixture::SetBoard(rows);
}

TEST_F(PieceTest, OneFreeTileDealsASingleDie) {
    FillWithoutMerges(*this, 4, 4);
    // Repeated because one deal could give a single die by chance.
    for (int i = 0; i < 30; ++i) {
        SceneGame()->RespawnDices();
        h().Step();
        EXPECT_EQ(piece()->dices.size(), 1u);
    }
}

TEST_F(PieceTest, FullBoardEndsTheGameWithItsBookkeeping) {
    engine::PlayerPrefs::SetString("doubleCoinsState", "true");
    ScoreHandler* sh = SceneScore();
    const int coins = sh->specialPoints;
    const int games = sh->numberOfTime;
    // The expected score is not negative, so -1 also marks that the event has not fired yet; the
    // wait below relies on it.
    int overScore = -1;
    int overReward = -1;
    BoardEvents::GameOver.first() = [&](int s, int r) {
        overScore = s;
        overReward = r;
    };
    FillWithoutMerges(*this, 4, 4);
    sh->score = 7;
    // The last tile touches a 1 above and a 2 to the left, so this 5 fills the board without
    // merging.
    SetPiece({5});
    DragPieceToTile(4, 4);
    ASSERT_TRUE(h().StepUntil([&] { return overScore >= 0; }, 120));
    EXPECT_EQ(overScore, 7);
    // A quarter of 7 rounds down to 1, and the stored double-coins state makes it 2.
    EXPECT_EQ(overReward, 2);
    EXPECT_EQ(sh->specialPoints, coins + 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SPECIALPOINTS"), coins + 2);
    EXPECT_EQ(sh->numberOfTime, games + 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playTimes"), games + 1);
    EXPECT_TRUE(AccountGameOver::instance->gameObject()->activeSelf());
    EXPECT_FALSE(h().Find("HUD")->activeSelf());

    // Collect, then play again from the results: a fresh game on an empty board.
    TapUi("Collect");
    h().Step();
    EXPECT_TRUE(h().Find("ShareGUI")->activeSelf());
    h().StepSeconds(1);
    TapUi("ShareGUI/Restart");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(sh->score, 0);
    for (const auto& t : GridMap::instance->tiles) EXPECT_TRUE(t->isEmpty());
}

// A piece pulled up by less than it takes to lift it is not left hanging off
// its spot: it goes back home, whether one die or two, and a drag is never a
// tap: a pair comes home unturned.
TEST_F(PieceTest, AShortDragUpSendsThePieceHome) {
    const std::vector<int> pieces[] = {{3}, {1, 3}};
    for (const std::vector<int>& values : pieces) {
        SCOPED_TRACE(values.size());
        SetPiece(values);
        const Vector3 home = piece()->HomeWorldPosition();
        const Vector3 grab = h().WorldToScreen(home);
        const float ppu = 1 / engine::Camera::main()->UnitsPerPixel();
        // Half the lift distance, turned into pixels: enough to move the piece but not to lift it.
        const float up = piece()->grabMinDistance / 2 * ppu;
        h().PressScreen(grab.x, grab.y);
        for (int i = 1; i <= 4; ++i)
            h().MoveScreen(grab.x, grab.y + up * static_cast<float>(i) / 4);
        // Without this check a piece that never moved would pass the test too.
        ASSERT_GT(Vector3::Distance(piece()->transform()->position(), home), 0.1f)
            << "the drag moved the piece";
        ASSERT_EQ(piece()->dragOffset, 0) << "but did not lift it";
        const float turnedBefore = piece()->targetRotation.z;
        h().ReleaseScreen(grab.x, grab.y + up);
        h().StepSeconds(1);
        EXPECT_LT(Vector3::Distance(piece()->transform()->position(), home), 1e-3f);
        EXPECT_TRUE(drops.empty());
        EXPECT_EQ(piece()->targetRotation.z, turnedBefore) << "turned by a drag";
    }
}

}  // namespace
}  // namespace pipfold::test
