/*
 * Tests the board's rules on an opened game: how tiles are built, found by neighbour or distance,
 * grouped by equal value, raised and cleared. The tests reach the tile list through
 * GridMap::instance, which the nearest-tile search reads too, and the top value through
 * DicePointHandler::instance. SetUp opens the game before each test, and Tile addresses a cell by
 * row, then column.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "GameFixture.h"
#include "base/engine/GameObject.h"
#include "board/DicePointHandler.h"
#include "board/FindNearestTile.h"
#include "board/GridMap.h"
#include "board/TileChecker.h"
#include "board/TileFinder.h"
#include "play/Dice.h"
#include "play/DiceCompound.h"
#include "play/GridSpawner.h"
#include "support/SceneReach.h"

namespace pipfold::test {
namespace {

using D = GridTile::FindDirection;

class BoardTest : public GameFixture {
  protected:
    void SetUp() override { Open(); }
};

TEST_F(BoardTest, BuildsTwentyFiveNamedTilesFromTheTemplate) {
    ASSERT_EQ(GridMap::instance->tiles.size(), 25u);
    for (int r = 0; r < 5; ++r) {
        engine::GameObject* row = h().Find("GridRows/Row_" + std::to_string(r));
        ASSERT_NE(row, nullptr) << r;
        for (int c = 0; c < 5; ++c) {
            GridTile* t = Tile(r, c);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->rowIndex, r);
            EXPECT_EQ(t->tileIndex, c);
            EXPECT_EQ(t->gameObject()->name(), "Tile_" + std::to_string(c));
            EXPECT_EQ(t->transform()->parent(), row->transform());
        }
    }
    engine::Vector3 first = Tile(0, 0)->transform()->position();
    engine::Vector3 last = Tile(4, 4)->transform()->position();
    // Five tiles span four gaps of 0.9, which makes 3.6. Row 0 is the highest, so y falls as the
    // row index grows.
    EXPECT_NEAR(last.x - first.x, 3.6f, 1e-4f);
    EXPECT_NEAR(first.y - last.y, 3.6f, 1e-4f);
    // The template is gone: only the copies carry tiles.
    EXPECT_EQ(h().Find("Tile"), nullptr);
}

TEST_F(BoardTest, NeighboursStopAtTheEdges) {
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(TileFinder::FindLeft(0, i), nullptr);
        EXPECT_EQ(TileFinder::FindRight(4, i), nullptr);
        EXPECT_EQ(TileFinder::FindTop(i, 0), nullptr);
        EXPECT_EQ(TileFinder::FindBottom(i, 4), nullptr);
    }
    // TileFinder takes the column first and the row second, the reverse of Tile: column 2 of row 3
    // has Tile(3, 1) on its left.
    EXPECT_EQ(TileFinder::FindLeft(2, 3), Tile(3, 1));
    EXPECT_EQ(TileFinder::FindRight(2, 3), Tile(3, 3));
    EXPECT_EQ(TileFinder::FindTop(2, 3), Tile(2, 2));
    EXPECT_EQ(TileFinder::FindBottom(2, 3), Tile(4, 2));
}

TEST_F(BoardTest, GroupSearchIsBreadthFirstAndPointsBack) {
    // An empty board is one group of all 25 tiles.
    EXPECT_EQ(TileChecker::GetMatchingTileList(Tile(2, 2)).size(), 25u);

    SetBoard({"0 0 0 0 0", "0 4 4 0 0", "0 1 4 0 0", "0 0 4 4 0", "0 0 0 0 0"});
    auto group = TileChecker::GetMatchingTileList(Tile(1, 1));
    std::vector<GridTile*> expected{Tile(1, 1), Tile(1, 2), Tile(2, 2), Tile(3, 2), Tile(3, 3)};
    EXPECT_EQ(group, expected);
    // Each direction names the side the search came from: Tile(2, 2) was reached from Tile(1, 2)
    // above it, so it holds top. Following the directions leads back to the start.
    EXPECT_EQ(Tile(1, 2)->findDirection, D::left);
    EXPECT_EQ(Tile(2, 2)->findDirection, D::top);
    EXPECT_EQ(Tile(3, 2)->findDirection, D::top);
    EXPECT_EQ(Tile(3, 3)->findDirection, D::left);
    // A tile whose neighbours all differ stands alone.
    EXPECT_EQ(TileChecker::GetMatchingTileList(Tile(2, 1)).size(), 1u);
}

TEST_F(BoardTest, NearestTileKeepsTheFirstListedOnATie) {
    GridTile* a = Tile(1, 1);
    GridTile* b = Tile(1, 2);
    engine::Vector3 mid = (a->transform()->position() + b->transform()->position()) * 0.5f;
    DistancedTile found = FindNearestTile::find(mid);
    auto& tiles = GridMap::instance->tiles;
    auto ia = std::find_if(tiles.begin(), tiles.end(), [a](const auto& t) { return t.get() == a; });
    auto ib = std::find_if(tiles.begin(), tiles.end(), [b](const auto& t) { return t.get() == b; });
    // The midpoint is 0.45 from both tiles, half their spacing. The winner is worked out from the
    // list order, so the check holds whichever of the two is listed first.
    EXPECT_EQ(found.tile.get(), ia < ib ? a : b);
    EXPECT_NEAR(found.distance, 0.45f, 1e-4f);

    tiles.clear();
    DistancedTile none = FindNearestTile::find(mid);
    EXPECT_EQ(none.tile.get(), nullptr);
    EXPECT_EQ(none.distance, std::numeric_limits<float>::infinity());
}

TEST_F(BoardTest, TileValueClimbsOneStepAndRaisesTheTopValue) {
    DicePointHandler* range = DicePointHandler::instance;
    EXPECT_EQ(range->DiceScore, 2);
    GridTile* t = Tile(0, 0);
    t->tileValue = 2;
    EXPECT_EQ(t->IncreaseTileValue(), 3);
    EXPECT_EQ(t->tileValue, 3);
    EXPECT_EQ(range->DiceScore, 3);
    t->tileValue = 8;
    range->DiceScore = 7;
    // At 8 the result is 9 while the tile keeps 8 and the top value keeps 7, so only the return
    // value tells that the tile was already at the limit.
    EXPECT_EQ(t->IncreaseTileValue(), 9);
    EXPECT_EQ(t->tileValue, 8);
    EXPECT_EQ(range->DiceScore, 7);

    // The opposite side is stored: a step to the top marks the tile with bottom, the way back. The
    // value 9 below changes nothing.
    t->SetFindDirection(D::top);
    EXPECT_EQ(t->findDirection, D::bottom);
    t->SetFindDirection(static_cast<D>(9));
    EXPECT_EQ(t->findDirection, D::bottom);
}

TEST_F(BoardTest, ClearGridSparesThePiecesOwnDice) {
    SetBoard({"1 0 0 0 3"});
    // A Ref turns false once its object is destroyed, so both dice can still be asked about after
    // the clear, where a raw pointer would dangle.
    engine::Ref<Dice> boardDie = Tile(0, 0)->placedDice;
    // The piece's die recorded on a tile, as between a drop and the next deal.
    engine::Ref<Dice> pieceDie = ScenePiece()->dices.front();
    Tile(2, 2)->placedDice = pieceDie.get();
    Tile(2, 2)->tileValue = pieceDie->diceValue;
    DicePointHandler::instance->DiceScore = 5;
    GridSpawner::ClearGrid();
    h().Step();
    EXPECT_FALSE(boardDie);
    EXPECT_TRUE(pieceDie);
    // Tile(2, 2) must be emptied too, even though the die it pointed at lives on in the piece.
    for (const auto& t : GridMap::instance->tiles) EXPECT_TRUE(t->isEmpty());
    EXPECT_EQ(Tile(2, 2)->placedDice.get(), nullptr);
    EXPECT_EQ(DicePointHandler::instance->DiceScore, 2);
    EXPECT_EQ(DicePointHandler::instance->tempLastDiceScore, 0);
}

}  // namespace
}  // namespace pipfold::test
