/*
 * Plays the game rules through their calls: drops, the three tools, the waiting periods and the
 * reward at the end. A game is set up by writing its fields directly, a scripted random source
 * supplies the next piece, and the outcome is read from the returned events as text and from the
 * fields afterwards. Play takes a drop through to the next piece or the end of the game; Drop and
 * Settle do it in two steps, and between them the game counts as settling. An earned bomb stays
 * locked until BombLanded is called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedRandom.h"
#include "rules/Game.h"
#include "rules/Scoring.h"

namespace pipfold::test {
namespace {

using rules::Board;
using rules::Cell;
using rules::Event;
using rules::Game;

// Comparing descriptions makes a failed check readable, but ties these tests to the exact wording
// of Describe.
std::vector<std::string> Texts(const std::vector<Event>& events) {
    std::vector<std::string> out;
    for (const Event& e : events) out.push_back(rules::Describe(e));
    return out;
}

// Fields not set here keep the defaults of a new game, and the tools test relies on that for its
// first price of 20. The rows must form a valid board, since the parsed result is dereferenced
// directly.
Game Start(const std::vector<std::string>& rows, std::vector<int> piece, int coins = 0,
           int top = 2) {
    Game g;
    g.board = *Board::FromRows(rows);
    g.piece = std::move(piece);
    g.coins = coins;
    g.range.top = top;
    return g;
}

const std::vector<std::string> kEmpty{"0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0",
                                      "0 0 0 0 0"};

TEST(RulesGameTest, DropsWithTheirEventsAndTheBoardAfter) {
    struct Case {
        const char* name;
        std::vector<std::string> before;
        std::vector<int> piece;
        int top;
        // One cell for each die, in the order of the piece; a pair given a single cell is refused.
        std::vector<Cell> cells;
        std::vector<int> deal;  // the numbers the next piece is dealt from
        std::vector<std::string> events;
        // In the pair case the 3 at 3,2 meets the 3 at 4,3 only at a corner, so it stays. In the
        // bomb case the 8 shows up only in the event, and the tile ends up empty.
        std::vector<std::string> after;
    };
    // In the deal, a first number of 100 gives a single die and 0 a pair, and then each die takes
    // its own number: {0, 1, 2} deals 1 and 2. A merge scores the number of dice times their
    // value, so three 2s give 6 and the three 3s of the chain give 9.
    const std::vector<Case> cases{
        {"a single die that merges",
         {"0 2 2 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"},
         {2},
         2,
         {{0, 0}},
         {100, 1},
         {"placed 2 at 0,0", "score +6", "merges 1", "merged 2 at 0,0 0,1 0,2 -> 0,0 = 3",
          "dealt 1"},
         {"3 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"}},
        {"a chain scores both merges and counts two",
         {"0 2 2 0 0", "3 0 0 0 0", "3 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"},
         {2},
         3,
         {{0, 0}},
         {0, 1, 2},
         {"placed 2 at 0,0", "score +6", "merges 1", "merged 2 at 0,0 0,1 0,2 -> 0,0 = 3",
          "chain at 0,0 with 3", "score +9", "merges 2", "merged 3 at 0,0 1,0 2,0 -> 0,0 = 4",
          "dealt 1 2"},
         {"4 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"}},
        {"a pair, lower die first",
         {"0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "1 1 0 3 3"},
         {3, 1},
         3,
         {{3, 2}, {4, 2}},
         {100, 2},
         {"placed 3 1 at 3,2 4,2", "score +3", "merges 1", "merged 1 at 4,2 4,1 4,0 -> 4,2 = 2",
          "dealt 2"},
         {"0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 3 0 0", "0 0 2 3 3"}},
        {"three 7s earn a bomb and leave the tile empty",
         {"7 7 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"},
         {7},
         7,
         {{0, 2}},
         {100, 3},
         {"placed 7 at 0,2", "score +21", "merges 1", "merged 7 at 0,2 0,1 0,0 -> 0,2 = 8",
          "bomb earned at 0,2, holding 1", "dealt 3"},
         kEmpty},
        {"the last free tile without a merge ends the game",
         {"1 2 3 4 5", "3 4 5 1 2", "5 1 2 3 4", "2 3 4 5 1", "4 5 1 2 0"},
         {3},
         5,
         {{4, 4}},
         {},
         {"placed 3 at 4,4", "game over at 0, reward 0", "coins +0"},
         {"1 2 3 4 5", "3 4 5 1 2", "5 1 2 3 4", "2 3 4 5 1", "4 5 1 2 3"}},
        {"a tile taken",
         {"1 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"},
         {2},
         2,
         {{0, 0}},
         {},
         {"refused no_landing"},
         {"1 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"}},
        {"both dice over one tile",
         kEmpty,
         {2, 1},
         2,
         {{1, 1}, {1, 1}},
         {},
         {"refused no_landing"},
         kEmpty},
        {"the second die over a taken tile",
         {"0 0 0 0 0", "0 4 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"},
         {2, 1},
         2,
         {{1, 0}, {1, 1}},
         {},
         {"refused no_landing"},
         {"0 0 0 0 0", "0 4 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"}},
        {"off the board", kEmpty, {2}, 2, {{5, 0}}, {}, {"refused no_landing"}, kEmpty},
        {"one cell for a pair", kEmpty, {2, 1}, 2, {{0, 0}}, {}, {"refused no_landing"}, kEmpty},
    };
    for (const Case& c : cases) {
        Game g = Start(c.before, c.piece, 0, c.top);
        ScriptedRandom random(c.deal);
        EXPECT_EQ(Texts(g.Play(random, c.cells)), c.events) << c.name;
        EXPECT_EQ(g.board.Rows(), c.after) << c.name;
        // Each listed number must be used. The refused drops and the finished game list none,
        // since they deal no piece.
        EXPECT_EQ(random.left(), 0u) << c.name;
        // Play returns with the drop fully settled, also after a refusal or at the end of the
        // game.
        EXPECT_FALSE(g.settling) << c.name;
    }
}

TEST(RulesGameTest, ToolsChargeRaiseTheirPricesAndRefuseWithoutCoins) {
    // Row 0 adds up to 2 + 5 + 7 + 1 = 15, which is what the bomb scores.
    const std::vector<std::string> rows{"2 0 5 7 1", "0 3 0 0 0", "0 0 0 0 0", "0 0 0 0 0",
                                        "0 0 0 0 0"};
    Game g = Start(rows, {2}, 70);
    g.charges = 1;
    // The bomb: the whole row, every die at its value, one charge.
    EXPECT_EQ(Texts(g.Bomb(0)), (std::vector<std::string>{"score +15", "row 0 cleared for 15"}));
    EXPECT_EQ(g.board.Rows()[0], "0 0 0 0 0");
    EXPECT_EQ(g.score, 15);
    EXPECT_EQ(g.charges, 0);
    EXPECT_EQ(Texts(g.Bomb(1)), (std::vector<std::string>{"refused no_charge"}));
    // The hammer: a miss costs nothing; a hit costs the price and raises it.
    EXPECT_EQ(Texts(g.Hammer({4, 4})), (std::vector<std::string>{"refused no_dice"}));
    // 70 coins less 20 leave 50, and the price goes up by 25 to 45. The trash has a price of its
    // own, still 20.
    EXPECT_EQ(Texts(g.Hammer({1, 1})),
              (std::vector<std::string>{"hammered 3 at 1,1", "coins -20", "hammer price 45"}));
    EXPECT_EQ(Texts(g.Hammer({1, 1})), (std::vector<std::string>{"refused no_dice"}));
    // The trash: 20, then 45; one die dealt instead whatever the draw.
    ScriptedRandom random({0, 2, 0, 1});
    // A trash takes two numbers: the pair draw, here a 0 that is ignored, and the value. The
    // refused call at 30 coins takes none, so the second 0 and the 1 are left for the paid one.
    EXPECT_EQ(Texts(g.Trash(random)),
              (std::vector<std::string>{"coins -20", "trash price 45", "trashed", "dealt 2"}));
    EXPECT_EQ(g.coins, 30);
    EXPECT_EQ(Texts(g.Trash(random)), (std::vector<std::string>{"refused too_few_coins"}));
    // Coins equal to the price are enough.
    g.coins = 45;
    // The bomb has emptied row 0, so the hammer finds nothing although the coins would cover it.
    EXPECT_EQ(Texts(g.Hammer({0, 0})), (std::vector<std::string>{"refused no_dice"}));
    EXPECT_EQ(Texts(g.Trash(random)),
              (std::vector<std::string>{"coins -45", "trash price 70", "trashed", "dealt 1"}));
    EXPECT_EQ(random.left(), 0u);

    // Without network at the start both prices rise by 30.
    rules::GameSettings offline;
    // The rise is added to the first price of 20: here 20 + 30 = 50, against 45 with the default
    // rise.
    offline.priceRise = rules::Prices::RiseFor(false);
    Game o(offline);
    o.board = *Board::FromRows(rows);
    o.coins = 100;
    o.piece = {1};
    ScriptedRandom more({0, 2});
    (void)o.Hammer({0, 0});
    (void)o.Trash(more);
    EXPECT_EQ(o.prices.hammer, 50);
    EXPECT_EQ(o.prices.trash, 50);
    // A restart brings both back to 20 and takes the charges away.
    o.charges = 2;
    // Restart deals the first piece itself: 100 for a single die, then its value 1.
    ScriptedRandom deal({100, 1});
    (void)o.Restart(deal);
    EXPECT_EQ(o.prices.hammer, 20);
    EXPECT_EQ(o.prices.trash, 20);
    EXPECT_EQ(o.charges, 0);
    EXPECT_EQ(o.board, Board{});
    EXPECT_EQ(o.piece, std::vector<int>{1});
}

// While a drop settles nothing else touches the board; an earned bomb stays
// put until its flight ends.
TEST(RulesGameTest, ToolsWaitForTheDropToSettleAndTheBombForItsFlight) {
    Game g = Start({"7 7 0 0 0", "0 3 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"}, {7}, 100, 7);
    g.charges = 1;
    // Drop only places the die; the merge of the three 7s waits for Settle.
    ASSERT_EQ(Texts(g.Drop({{0, 2}})), std::vector<std::string>{"placed 7 at 0,2"});
    ASSERT_TRUE(g.settling);
    const std::vector<std::string> settling{"refused settling"};
    // An empty list is enough, because a refused trash draws nothing.
    ScriptedRandom none({});
    EXPECT_EQ(Texts(g.Hammer({1, 1})), settling);
    EXPECT_EQ(Texts(g.Trash(none)), settling);
    EXPECT_EQ(Texts(g.Bomb(1)), settling);
    EXPECT_EQ(Texts(g.Drop({{4, 4}})), settling);
    // The refused calls must leave the dice and the coins as they were.
    EXPECT_EQ(g.board.Rows()[1], "0 3 0 0 0");
    EXPECT_EQ(g.coins, 100);

    // Settling turns the three 7s into a second charge and then deals a single 1.
    ScriptedRandom deal({100, 1});
    (void)g.Settle(deal);
    EXPECT_EQ(g.charges, 2);
    // The lock holds back both charges, also the one held before the drop.
    EXPECT_EQ(Texts(g.Bomb(1)), std::vector<std::string>{"refused bomb_locked"});
    g.BombLanded();
    EXPECT_EQ(Texts(g.Bomb(1)), (std::vector<std::string>{"score +3", "row 1 cleared for 3"}));
    EXPECT_EQ(Texts(g.Hammer({1, 1})), std::vector<std::string>{"refused no_dice"});
}

TEST(RulesGameTest, TheCoinRewardOfAFinishedGame) {
    struct Case {
        int score;
        bool doubleCoins, watched;
        int reward;
    };
    // The base is a quarter of the score, rounded down: 7 gives 1 and 3 gives 0. Either bonus
    // alone doubles it to 2, while both together pay the full score, 7 and not 4.
    for (const Case& c : std::vector<Case>{{0, true, true, 0},
                                           {3, false, false, 0},
                                           {7, false, false, 1},
                                           {7, false, true, 2},
                                           {7, true, false, 2},
                                           {7, true, true, 7},
                                           {401, false, false, 100},
                                           {401, true, true, 401}}) {
        EXPECT_EQ(rules::Scoring::CoinReward(c.score, c.doubleCoins, c.watched), c.reward)
            << c.score << " " << c.doubleCoins << " " << c.watched;
    }
    // The last free tile takes a 3 whose neighbours are 1 and 2, so nothing merges and the board
    // is full.
    Game g = Start({"1 2 3 4 5", "3 4 5 1 2", "5 1 2 3 4", "2 3 4 5 1", "4 5 1 2 0"}, {3}, 5);
    g.score = 30;
    g.doubleCoins = true;
    ScriptedRandom none({});
    (void)g.Play(none, {{4, 4}});
    EXPECT_TRUE(g.over);
    EXPECT_EQ(g.coins, 5 + 14);  // a quarter of 30 is 7, doubled
    EXPECT_TRUE(g.piece.empty());
}

}  // namespace
}  // namespace pipfold::test
