/*
 * Checks the 5 by 5 board: reading it from rows of numbers, stepping between cells, collecting
 * groups of equal tiles and finding room for a pair. Boards are written as text rows with 0 for an
 * empty tile and read through the Rows helper, so the later tests depend on the parsing checked in
 * the first.
 */
#include <gtest/gtest.h>

#include "rules/Board.h"

namespace pipfold::test {
namespace {

using rules::Board;
using rules::Cell;
using rules::Direction;
using rules::GroupTile;

// Rows that fail to parse are recorded as a failure and give an empty board, so the test goes on
// without reading an empty optional.
Board Rows(std::vector<std::string> rows) {
    std::optional<Board> b = Board::FromRows(rows);
    EXPECT_TRUE(b.has_value());
    return b.value_or(Board{});
}

TEST(RulesBoardTest, ReadsRowsAndRefusesAnythingElse) {
    Board b = Rows({"0 2 2 0 0", "3 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 7"});
    EXPECT_EQ(b.At({0, 1}), 2);
    EXPECT_EQ(b.At({1, 0}), 3);
    EXPECT_EQ(b.At({4, 4}), 7);
    // Row 5 is outside the board and reads as 0, the same as an empty tile, so a 0 alone doesn't
    // prove that the cell exists.
    EXPECT_EQ(b.At({5, 0}), 0);
    // 25 tiles less the four dice.
    EXPECT_EQ(b.EmptyCount(), 21);
    EXPECT_EQ(b.Rows()[0], "0 2 2 0 0");
    // In turn: too few rows, a row one short, a row one too long, a word that is no number, and a
    // negative value.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"0 0 0 0 0"},
             {"0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"},
             {"0 0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"},
             {"0 0 x 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"},
             {"0 0 -1 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"},
         }) {
        EXPECT_FALSE(Board::FromRows(bad).has_value()) << bad[0];
    }
}

TEST(RulesBoardTest, NeighboursStopAtTheEdges) {
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(Board::Neighbour({i, 0}, Direction::left)) << i;
        EXPECT_FALSE(Board::Neighbour({i, 4}, Direction::right)) << i;
        EXPECT_FALSE(Board::Neighbour({0, i}, Direction::top)) << i;
        EXPECT_FALSE(Board::Neighbour({4, i}, Direction::bottom)) << i;
        EXPECT_FALSE(Board::Neighbour({i, i}, Direction::root)) << i;
    }
    EXPECT_EQ(Board::Neighbour({2, 2}, Direction::left), (Cell{2, 1}));
    EXPECT_EQ(Board::Neighbour({2, 2}, Direction::right), (Cell{2, 3}));
    EXPECT_EQ(Board::Neighbour({2, 2}, Direction::top), (Cell{1, 2}));
    EXPECT_EQ(Board::Neighbour({2, 2}, Direction::bottom), (Cell{3, 2}));
}

TEST(RulesBoardTest, GroupIsBreadthFirstLeftRightTopBottomAndPointsBack) {
    // Root at row 1, column 1; the search finds the right neighbour, then its
    // bottom one, then from there its right one.
    Board b = Rows({"0 0 0 0 0", "5 2 2 0 0", "0 0 2 2 0", "0 0 0 0 0", "0 0 0 0 0"});
    // Each entry names the side on which the tile that found it lies: 2,2 was reached from 1,2
    // above it, hence top.
    std::vector<GroupTile> expected{{{1, 1}, Direction::root},
                                    {{1, 2}, Direction::left},
                                    {{2, 2}, Direction::top},
                                    {{2, 3}, Direction::left}};
    EXPECT_EQ(b.Group({1, 1}), expected);
    // From the far end the order turns round.
    std::vector<GroupTile> back{{{2, 3}, Direction::root},
                                {{2, 2}, Direction::right},
                                {{1, 2}, Direction::bottom},
                                {{1, 1}, Direction::right}};
    EXPECT_EQ(b.Group({2, 3}), back);
    // The lone 5 is a group of just itself. Empty tiles group as well, with 0 as their common
    // value, so the empty board is one group of 25.
    EXPECT_EQ(b.Group({1, 0}).size(), 1u);
    EXPECT_EQ(Board{}.Group({3, 3}).size(), 25u);
}

TEST(RulesBoardTest, DoubleSpotNeedsTwoTouchingEmptyTiles) {
    struct Case {
        std::vector<std::string> rows;
        bool spot;
    };
    // The second board has 13 empty tiles that meet only at corners, which leaves no room for a
    // pair. The last two boards show an upright and a flat spot.
    for (const Case& c : std::vector<Case>{
             {{"1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1"}, false},
             {{"0 1 0 1 0", "1 0 1 0 1", "0 1 0 1 0", "1 0 1 0 1", "0 1 0 1 0"}, false},
             {{"1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 0", "1 1 1 1 0"}, true},
             {{"1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1", "1 1 1 0 0"}, true},
         }) {
        EXPECT_EQ(Rows(c.rows).HasDoubleSpot(), c.spot) << c.rows[4];
    }
}

}  // namespace
}  // namespace pipfold::test
