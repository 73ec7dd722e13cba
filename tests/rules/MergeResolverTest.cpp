/*
 * Checks how landed dice are resolved into merges. CheckOrder decides which landed tile goes
 * first; Resolve replaces a group of three or more by one die at the root, then tries the same
 * root again until nothing merges or a bomb empties it. It changes the board and the value range
 * in place and returns its attempts in order, which the table test compares as short texts.
 * ValueRange::Promote gives the new value and raises the top.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/Board.h"
#include "rules/MergeResolver.h"

namespace pipfold::test {
namespace {

using rules::Board;
using rules::Cell;
using rules::Direction;
using rules::GroupTile;
using rules::MergeAttempt;
using rules::MergeResolver;
using rules::ValueRange;

std::string At(Cell c) {
    return std::to_string(c.row) + "," + std::to_string(c.col);
}

// "3,0 tried" or "0,0 merged 3x2 -> 3" (the group's size and value, the
// value reached), with "bomb" for a merge of the highest dice.
std::string Summary(const MergeAttempt& a) {
    // A try without a merge is an attempt too. It is the last entry for a root unless a bomb ended
    // the chain.
    if (!a.merged) return At(a.root) + " tried";
    // The text shows the value reached, not what is left on the board: a bomb reads 8 though its
    // tile ends up empty.
    std::string s = At(a.root) + " merged " + std::to_string(a.group.size()) + "x" +
                    std::to_string(a.value) + " -> " + std::to_string(a.promotion.reached);
    return a.bomb ? s + " bomb" : s;
}

TEST(RulesMergeResolverTest, LandedTilesAreTriedLowestFirstAndTheLaterOfEqualsFirst) {
    Board b = *Board::FromRows({"3 2 4 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "1 1 0 0 0"});
    struct Case {
        std::vector<Cell> landed, order;
    };
    // The values are 3 at 0,0, 2 at 0,1 and 4 at 0,2, so 0,1 comes first whichever way round the
    // pair is given. The two 1s in row 4 swap places. The three-tile case has the values 2, 4, 3
    // and keeps that order: the lowest leads, but the rest are not sorted.
    for (const Case& c : std::vector<Case>{
             {{{0, 0}, {0, 1}}, {{0, 1}, {0, 0}}},
             {{{0, 1}, {0, 0}}, {{0, 1}, {0, 0}}},
             {{{4, 0}, {4, 1}}, {{4, 1}, {4, 0}}},
             {{{0, 1}, {0, 2}, {0, 0}}, {{0, 1}, {0, 2}, {0, 0}}},
             {{}, {}},
         }) {
        EXPECT_EQ(MergeResolver::CheckOrder(b, c.landed), c.order);
    }
}

TEST(RulesMergeResolverTest, BoardsAndDrops) {
    struct Case {
        const char* name;
        std::vector<std::string> before;
        int top;
        std::vector<Cell> landed;
        // A landed tile that an earlier merge has emptied is left out: with four 1s the root is
        // 3,1, and 3,0 is empty by the time its turn comes.
        std::vector<std::string> attempts;
        std::vector<std::string> after;
        // A chain can raise the top more than once, as from 2 to 3 to 4.
        int topAfter;
    };
    // Where the result takes the other die along, three 2s make a 3 at 4,2; it touches the 3s of
    // row 3, and these four make a 4. Four dice raise the value by one, just as three do. In the
    // case after it the two 4s are too few, so 0,3 is only tried.
    const std::vector<Case> cases{
        {"three in a row merge onto the dropped die",
         {"2 2 2 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"},
         2,
         {{0, 0}},
         {"0,0 merged 3x2 -> 3", "0,0 tried"},
         {"3 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"},
         3},
        {"two equal dice stay",
         {"2 2 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"},
         2,
         {{0, 0}},
         {"0,0 tried"},
         {"2 2 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"},
         2},
        {"a chain at the same root",
         {"2 2 2 0 0", "3 0 0 0 0", "3 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"},
         2,
         {{0, 0}},
         {"0,0 merged 3x2 -> 3", "0,0 merged 3x3 -> 4", "0,0 tried"},
         {"4 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"},
         4},
        {"both dice of the piece in one group: the second is not tried",
         {"0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "1 1 0 0 0", "1 1 5 0 0"},
         2,
         {{3, 0}, {3, 1}},
         {"3,1 merged 4x1 -> 2", "3,1 tried"},
         {"0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 2 0 0 0", "0 0 5 0 0"},
         2},
        {"the lower die first; its result takes the other die along",
         {"0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "3 3 3 0 0", "2 2 2 0 0"},
         2,
         {{3, 2}, {4, 2}},
         {"4,2 merged 3x2 -> 3", "4,2 merged 4x3 -> 4", "4,2 tried"},
         {"0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 4 0 0"},
         4},
        {"the lower die first, then the other on its own",
         {"0 0 0 4 4", "0 0 0 2 0", "0 0 0 2 2", "0 0 0 0 0", "0 0 0 0 0"},
         2,
         {{0, 3}, {1, 3}},
         {"1,3 merged 3x2 -> 3", "1,3 tried", "0,3 tried"},
         {"0 0 0 4 4", "0 0 0 3 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"},
         3},
        {"highest dice make a bomb: the root empties and is not tried again",
         {"7 7 7 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"},
         7,
         {{0, 1}},
         {"0,1 merged 3x7 -> 8 bomb"},
         {"0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"},
         7},
        {"three 6s make a 7 that chains with two 7s into a bomb",
         {"6 6 6 7 0", "0 0 0 7 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"},
         6,
         {{0, 2}},
         {"0,2 merged 3x6 -> 7", "0,2 merged 3x7 -> 8 bomb"},
         {"0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"},
         7},
    };
    for (const Case& c : cases) {
        Board b = *Board::FromRows(c.before);
        ValueRange range;
        range.top = c.top;
        std::vector<std::string> got;
        // Resolve edits the board and the range it is given, so both are compared after the loop.
        for (const MergeAttempt& a : MergeResolver::Resolve(b, range, c.landed))
            got.push_back(Summary(a));
        EXPECT_EQ(got, c.attempts) << c.name;
        EXPECT_EQ(b.Rows(), c.after) << c.name;
        EXPECT_EQ(range.top, c.topAfter) << c.name;
    }
}

TEST(RulesMergeResolverTest, AnLShapedGroupLinksEachDieTowardTheRoot) {
    // Root at row 1, column 1; the die at row 2, column 2 reaches it through
    // row 1, column 2: it slides first, onto that tile.
    Board b = *Board::FromRows({"0 0 0 0 0", "0 4 4 0 0", "0 0 4 0 0", "0 0 0 0 0", "0 0 0 0 0"});
    ValueRange range;
    std::vector<MergeAttempt> attempts = MergeResolver::Resolve(b, range, {{1, 1}});
    ASSERT_FALSE(attempts.empty());
    std::vector<GroupTile> group{
        {{1, 1}, Direction::root}, {{1, 2}, Direction::left}, {{2, 2}, Direction::top}};
    EXPECT_EQ(attempts[0].group, group);
    // Three 4s become a 5, yet the top ends at 3, since one promotion raises it by one step at
    // most.
    EXPECT_EQ(attempts[0].promotion.tileValue, 5);
    EXPECT_EQ(range.top, 3);
}

TEST(RulesMergeResolverTest, APromotionIsClampedAndRaisesTheTopOneStepAtATime) {
    struct Case {
        int tile, top, reached, value, topAfter;
    };
    // The value reached is the tile plus one and isn't clamped, while the tile's new value stops
    // at 8: an 8 reaches 9 but stays 8. A 5 with a top of 2 becomes a 6 and moves the top only to
    // 3. The top itself stops at 7, and a result not above it leaves it alone.
    for (const Case& c : std::vector<Case>{
             {1, 2, 2, 2, 2},
             {2, 2, 3, 3, 3},
             {5, 2, 6, 6, 3},
             {6, 7, 7, 7, 7},
             {7, 7, 8, 8, 7},
             {8, 7, 9, 8, 7},
         }) {
        ValueRange range;
        range.top = c.top;
        ValueRange::Promotion p = range.Promote(c.tile);
        EXPECT_EQ(p.reached, c.reached) << c.tile;
        EXPECT_EQ(p.tileValue, c.value) << c.tile;
        EXPECT_EQ(range.top, c.topAfter) << c.tile;
    }
}

}  // namespace
}  // namespace pipfold::test
