/*
 * Checks the reader that turns a scenario's JSON text into a board, optional settings and a list
 * of moves. Nothing is played here; the tests call SimScenario::Parse and look at the result or at
 * the error it throws. Bad texts must be refused with a message that begins with the path of the
 * faulty field, and good ones must keep their values and the order of their moves. WithBoard
 * supplies a valid empty board, so a case can be about another field.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "app/sim/SimScenario.h"

namespace pipfold::test {
namespace {

using app::SimScenario;
using Kind = SimScenario::Move::Kind;

const std::string kEmptyRows = R"("0 0 0 0 0","0 0 0 0 0","0 0 0 0 0","0 0 0 0 0","0 0 0 0 0")";

// `rest` is pasted in before the closing brace, so it is either empty or starts with a comma:
// ,"coins":-1 gives {"board":[...],"coins":-1}.
std::string WithBoard(const std::string& rest) {
    return "{\"board\":[" + kEmptyRows + "]" + rest + "}";
}

TEST(SimScenarioTest, MalformedTextNamesTheFieldAtFault) {
    struct Case {
        std::string json, field;
    };
    // Indexes in a path count from 0, so a column of -1 in the second move is reported as
    // moves[1].at[1]. Several cases sit just past a limit: 8 where values end at 7, row 5 on a
    // board of rows 0 to 4, and 4294967296, which is 2^32 and does not fit in 32 bits. A number in
    // quotes is refused as well, not converted.
    for (const Case& c : std::vector<Case>{
             {"not json", "scenario: not JSON"},
             {"[1]", "scenario: expected a JSON object"},
             {R"({"moves":[]})", "board: missing"},
             {R"({"board":["0 0 0 0 0"]})", "board: expected five"},
             {R"({"board":["0 0 0 0 0","0 0 0 0 0 0","0 0 0 0 0","0 0 0 0 0","0 0 0 0 0"]})",
              "board[1]: expected five numbers"},
             {R"({"board":["0 0 9 0 0","0 0 0 0 0","0 0 0 0 0","0 0 0 0 0","0 0 0 0 0"]})",
              "board[0]: 9 is outside 0..7"},
             {R"({"board":["0 0 0 0 0","0 0 0 0 0","0 0 0 0 0","0 x 0 0 0","0 0 0 0 0"]})",
              "board[3]: \"x\" is not a number"},
             {WithBoard(R"(,"moves":[{"at":[5,0]}])"), "moves[0].at[0]: 5 is outside 0..4"},
             {WithBoard(R"(,"moves":[{"at":[0,0]},{"at":[1,-1]}])"), "moves[1].at[1]"},
             {WithBoard(R"(,"moves":[{"at":[0]}])"), "moves[0].at: expected [row,col]"},
             {WithBoard(R"(,"moves":[{"piece":[1]}])"), "moves[0].at: missing"},
             {WithBoard(R"(,"moves":[{"piece":[1,2,3],"at":[0,0]}])"), "moves[0].piece"},
             {WithBoard(R"(,"moves":[{"piece":[1,8],"at":[0,0]}])"), "moves[0].piece[1]"},
             {WithBoard(R"(,"moves":[{"at":[0,0],"spin":1}])"), "moves[0].spin: unknown field"},
             {WithBoard(R"(,"moves":[{"bomb":2,"at":[0,0]}])"), "moves[0]: \"bomb\" takes no"},
             {WithBoard(R"(,"moves":[{"hammer":[0,7]}])"), "moves[0].hammer[1]"},
             {WithBoard(R"(,"moves":[{"trash":false}])"), "moves[0].trash: expected true"},
             {WithBoard(R"(,"moves":{})"), "moves: expected a list"},
             {WithBoard(R"(,"topValue":"3")"), "topValue: expected an integer"},
             {WithBoard(R"(,"topValue":8)"), "topValue: 8 is outside 1..7"},
             {WithBoard(R"(,"coins":-1)"), "coins: -1 is outside"},
             {WithBoard(R"(,"prefs":{"x":1.5})"), "prefs.x: expected an integer or a string"},
             {WithBoard(R"(,"prefs":{"x":4294967296})"), "prefs.x: 4294967296 is outside"},
             {WithBoard(R"(,"colour":1)"), "colour: unknown field"},
             {WithBoard(R"(,"seed":-1)"), "seed: -1 is outside"},
             {WithBoard(R"(,"seed":"7")"), "seed: expected an integer"},
         }) {
        try {
            (void)SimScenario::Parse(c.json);
            // Parse has to throw; getting here means that it took a bad text.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const SimScenario::Error& e) {
            // Only the start of the message is compared, so a case may give the path alone and
            // leave the rest of the wording free.
            EXPECT_EQ(std::string(e.what()).rfind(c.field, 0), 0u) << c.json << " -> " << e.what();
        }
    }
}

TEST(SimScenarioTest, ReadsTheBoardSettingsAndMovesInOrder) {
    SimScenario s = SimScenario::Parse(R"({
        "board": ["0 2 2 0 0", "3 0 0 0 0", "3 0 0 0 7", "0 0 0 0 0", "1 0 0 0 0"],
        "topValue": 3, "coins": 50, "seed": 2147483647,
        "prefs": {"TUTORIALSHOWN": 1, "fristUseShovel": "true"},
        "moves": [{"piece": [2], "at": [0, 4]}, {"piece": [1, 4], "at": [4, 3], "turns": 1},
                  {"at": [3, 1]}, {"bomb": 2}, {"hammer": [1, 0]}, {"trash": true}]})");
    const std::vector<std::vector<int>> board{
        {0, 2, 2, 0, 0}, {3, 0, 0, 0, 0}, {3, 0, 0, 0, 7}, {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}};
    EXPECT_EQ(s.board, board);
    EXPECT_EQ(s.topValue, 3);
    EXPECT_EQ(s.coins, 50);
    // The largest signed 32-bit number, so the upper end of the range is accepted; the table above
    // refuses -1.
    EXPECT_EQ(s.seed, 2147483647);
    ASSERT_EQ(s.prefs.size(), 2u);
    EXPECT_EQ(s.prefs[0].first, "TUTORIALSHOWN");
    // Comparing variants also compares which type they hold, so 1 must stay an integer and "true"
    // must stay text, not become a truth value.
    EXPECT_EQ(s.prefs[0].second, (std::variant<int, std::string>(1)));
    EXPECT_EQ(s.prefs[1].first, "fristUseShovel");
    EXPECT_EQ(s.prefs[1].second, (std::variant<int, std::string>("true")));

    struct Expected {
        Kind kind;
        std::vector<int> piece;
        int row, col, turns;
    };
    // What each move leaves in the shared fields: a bomb's single number goes to `row` with `col`
    // 0, so {"bomb": 2} gives 2, 0. A hammer fills both, and trash leaves both at 0. A drop
    // without "piece" has an empty list, and "turns" is 0 unless given.
    const std::vector<Expected> moves{
        {Kind::Drop, {2}, 0, 4, 0}, {Kind::Drop, {1, 4}, 4, 3, 1}, {Kind::Drop, {}, 3, 1, 0},
        {Kind::Bomb, {}, 2, 0, 0},  {Kind::Hammer, {}, 1, 0, 0},   {Kind::Trash, {}, 0, 0, 0},
    };
    // Stops here on a different count, since the loop indexes both lists by the expected size.
    ASSERT_EQ(s.moves.size(), moves.size());
    for (size_t i = 0; i < moves.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.moves[i].kind, moves[i].kind);
        EXPECT_EQ(s.moves[i].piece, moves[i].piece);
        EXPECT_EQ(s.moves[i].row, moves[i].row);
        EXPECT_EQ(s.moves[i].col, moves[i].col);
        EXPECT_EQ(s.moves[i].turns, moves[i].turns);
    }
}

// Top value and coins stay unset when not given, so a scenario that leaves them out can be told
// from one that sets them to some number. The seed has a fixed default instead, so it always holds
// a value.
TEST(SimScenarioTest, OptionalFieldsStayUnsetWhenAbsent) {
    SimScenario s = SimScenario::Parse(WithBoard(""));
    EXPECT_EQ(s.board, std::vector<std::vector<int>>(5, std::vector<int>(5, 0)));
    EXPECT_FALSE(s.topValue.has_value());
    EXPECT_FALSE(s.coins.has_value());
    EXPECT_EQ(s.seed, SimScenario::DEFAULT_SEED);
    EXPECT_TRUE(s.prefs.empty());
    EXPECT_TRUE(s.moves.empty());
}

}  // namespace
}  // namespace pipfold::test
