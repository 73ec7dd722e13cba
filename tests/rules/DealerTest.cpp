/*
 * Checks how new dice are drawn: the value of one die, the rule against repeats, and whether a
 * piece has one die or two. A scripted random source hands out listed numbers and notes the bounds
 * of each request, so the tests pin the order and number of the draws as well as the results.
 */
#include <gtest/gtest.h>

#include "ScriptedRandom.h"
#include "rules/Board.h"
#include "rules/Dealer.h"

namespace pipfold::test {
namespace {

using rules::Board;
using rules::Dealer;
using rules::ValueRange;

ValueRange Range(int minimum, int top, int lastDrawn = 0) {
    ValueRange r;
    r.minimum = minimum;
    r.top = top;
    r.lastDrawn = lastDrawn;
    return r;
}

TEST(RulesDealerTest, TheMaximumIsMostlyDrawnAgainBelowTheTop) {
    struct Case {
        int top, spider;
        std::vector<int> numbers;
        int value;
        // Lower and upper bound of each request, the upper one excluded: {1, 8} draws 1 to 7, and
        // {1, 7} leaves out a top of 7.
        std::vector<std::pair<int, int>> asked;
    };
    for (const Case& c : std::vector<Case>{
             // Below the maximum: one draw, top included.
             {7, 80, {3}, 3, {{1, 8}}},
             {6, 80, {6}, 6, {{1, 7}}},
             // The maximum, and a second draw at most the probability: drawn again below the top.
             {7, 80, {7, 80, 4}, 4, {{1, 8}, {0, 101}, {1, 7}}},
             {7, 80, {7, 81}, 7, {{1, 8}, {0, 101}}},
             // 0 counts as 80.
             {7, 0, {7, 80, 2}, 2, {{1, 8}, {0, 101}, {1, 7}}},
             {7, 0, {7, 81}, 7, {{1, 8}, {0, 101}}},
             {7, 100, {7, 100, 6}, 6, {{1, 8}, {0, 101}, {1, 7}}},
         }) {
        ScriptedRandom random(c.numbers);
        EXPECT_EQ(Dealer::DrawValue(random, Range(1, c.top), c.spider), c.value);
        EXPECT_EQ(random.asked, c.asked);
        EXPECT_EQ(random.left(), 0u);
    }
}

TEST(RulesDealerTest, ANewDieNeverRepeatsTheValueBeforeIt) {
    ValueRange range = Range(1, 3, 2);
    // The value before was 2, so both 2s are thrown away and 1 is kept; it then becomes the value
    // to avoid next time.
    ScriptedRandom random({2, 2, 1});
    EXPECT_EQ(Dealer::DrawDieValue(random, range, 80), 1);
    EXPECT_EQ(range.lastDrawn, 1);
    EXPECT_EQ(random.left(), 0u);

    // A range of one value: the redraws stop at their bound and the repeat stands.
    ValueRange one = Range(1, 1, 1);
    // The list holds exactly kMostDraws ones, so using them all up shows where the redraws end.
    ScriptedRandom ones(std::vector<int>(Dealer::kMostDraws, 1));
    EXPECT_EQ(Dealer::DrawDieValue(ones, one, 80), 1);
    EXPECT_EQ(ones.left(), 0u);

    // A new game's dice alternate strictly between 1 and 2.
    ValueRange fresh;
    fresh.Reset();
    CountingRandom counting(7);
    // 0 is no die value, so the first comparison can't fail.
    int before = 0;
    for (int i = 0; i < 200; ++i) {
        const int v = Dealer::DrawDieValue(counting, fresh, 80);
        ASSERT_TRUE(v == 1 || v == 2) << v;
        ASSERT_NE(v, before) << "draw " << i;
        before = v;
    }
}

TEST(RulesDealerTest, APairNeedsTheDrawAndRoomAndIsDrawnForEveryType) {
    // The two empty tiles don't touch, so a pair has no room here.
    Board full =
        *Board::FromRows({"1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1", "1 0 1 0 1"});
    struct Case {
        int type, r;
        bool room;
        int size;
    };
    // A draw of 67 still gives a pair and 68 doesn't; type 0 stays single even on a draw of 0.
    for (const Case& c : std::vector<Case>{
             {1, 67, true, 2},
             {2, 0, true, 2},
             {1, 68, true, 1},
             {0, 0, true, 1},
             {1, 0, false, 1},
         }) {
        ScriptedRandom random({c.r});
        EXPECT_EQ(Dealer::DrawPieceSize(random, c.room ? Board{} : full, c.type, 67), c.size)
            << c.type << " " << c.r;
        // The draw is made even when the type or the board already rules a pair out, so the number
        // of draws doesn't depend on either.
        EXPECT_EQ(random.asked, (std::vector<std::pair<int, int>>{{0, 101}}));
    }
}

}  // namespace
}  // namespace pipfold::test
