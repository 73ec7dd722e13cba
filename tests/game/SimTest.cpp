/*
 * Runs the simulator command inside the test process and checks its exit status, output and error
 * text. Sim passes arguments straight in, Scenario first writes a JSON file and passes its path,
 * and Lines cuts the output up so that it can be compared line by line. Seeded batches are checked
 * for repeatability, and scenarios for exact events in the order they are printed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/SimCommand.h"
#include "support/TempDir.h"

namespace pipfold::test {
namespace {

using app::SimCommand;

// A newline at the end of the text adds no empty entry, so the size equals the number of printed
// lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

struct Result {
    int status;
    std::string out, err;
};

Result Sim(const std::vector<std::string>& args) {
    Result r;
    r.status = SimCommand::Run(args, r.out, r.err);
    return r;
}

Result Scenario(const std::string& json) {
    TempDir dir;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the command reads the file. The folder is removed only after Sim has returned.
    std::ofstream(dir.File("s.json")) << json;
    return Sim({"--scenario", dir.File("s.json")});
}

TEST(SimTest, SameSeedSameGames) {
    Result a = Sim({"--games", "3", "--seed", "7"});
    Result b = Sim({"--games", "3", "--seed", "7"});
    ASSERT_EQ(a.status, 0) << a.err;
    auto la = Lines(a.out);
    auto lb = Lines(b.out);
    // Three games give three lines plus one summary.
    ASSERT_EQ(la.size(), 4u);
    // Only the game lines are compared between the runs. The summary carries a speed that depends
    // on the clock, so it is checked by its prefix and key alone.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(la[i], lb[i]);
        EXPECT_EQ(la[i].rfind("{\"game\":" + std::to_string(i) + ",\"score\":", 0), 0u) << la[i];
    }
    EXPECT_EQ(la[3].rfind("{\"games\":3,\"mean_score\":", 0), 0u) << la[3];
    EXPECT_NE(la[3].find("\"games_per_second\":"), std::string::npos);
    Result c = Sim({"--games", "3", "--seed", "8"});
    // Joins two games, because a single one could come out the same under another seed.
    EXPECT_NE(Lines(c.out)[0] + Lines(c.out)[1], la[0] + la[1]);
}

TEST(SimTest, MalformedScenarioNamesTheField) {
    // Five valid rows, so that in the cases using them only the named field is wrong.
    const std::string rows = R"("0 0 0 0 0","0 0 0 0 0","0 0 0 0 0","0 0 0 0 0","0 0 0 0 0")";
    struct Case {
        std::string json, field;
    };
    // Covers wrong counts, values out of range, wrong types and unknown keys. Indexes start at 0,
    // so row 5 is already off the board, and nested fields are named by their full path.
    for (const Case& c : std::vector<Case>{
             {R"({"board":["0 0 0 0 0"]})", "board"},
             {R"({"board":["0 0 0 0 0","0 0 0 0 0 0","0 0 0 0 0","0 0 0 0 0","0 0 0 0 0"]})",
              "board[1]"},
             {R"({"board":["0 0 9 0 0","0 0 0 0 0","0 0 0 0 0","0 0 0 0 0","0 0 0 0 0"]})",
              "board[0]"},
             {"{\"board\":[" + rows + "],\"moves\":[{\"at\":[5,0]}]}", "moves[0].at[0]"},
             {"{\"board\":[" + rows + "],\"moves\":[{\"piece\":[1,2,3],\"at\":[0,0]}]}",
              "moves[0].piece"},
             {"{\"board\":[" + rows + "],\"topValue\":\"3\"}", "topValue"},
             {"{\"board\":[" + rows + "],\"prefs\":{\"x\":1.5}}", "prefs.x"},
             {"{\"board\":[" + rows + "],\"colour\":1}", "colour"},
             {"{\"board\":[" + rows + "],\"moves\":[{\"at\":[0,0],\"spin\":1}]}", "moves[0].spin"},
             {"not json", "not JSON"},
         }) {
        Result r = Scenario(c.json);
        EXPECT_EQ(r.status, 2) << c.json;
        EXPECT_NE(r.err.find(c.field), std::string::npos) << r.err;
        // A rejected scenario prints nothing, so no move is played before the error is found.
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    EXPECT_EQ(Sim({"--games", "x", "--seed", "1"}).status, 2);
    EXPECT_EQ(Sim({"--scenario", "/nonexistent/s.json"}).status, 2);
}

TEST(SimTest, ScenarioPrintsAChainAndTheFinalState) {
    Result r = Scenario(R"({
        "board": ["0 2 2 0 0", "3 0 0 0 0", "3 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"],
        "topValue": 3, "coins": 50, "prefs": {"TUTORIALSHOWN": 1},
        "moves": [{"piece": [2], "at": [0, 0]}, {"piece": [5], "at": [0, 0]},
                  {"piece": [1, 4], "at": [4, 3], "turns": 1}]})");
    ASSERT_EQ(r.status, 0) << r.err;
    // The 2 joins the two 2s beside it into a 3, which then joins the two 3s below into a 4, all
    // on the tile of the drop. The score of 15 equals 3 x 2 + 3 x 3. The 5 is refused because that
    // tile now holds the 4, and the turned pair stands upright with its first die at the bottom.
    std::vector<std::string> expected{
        R"({"event":"drop","tiles":[[0,0]]})",
        R"({"event":"merge","root":[0,0],"tiles":[[0,0],[0,1],[0,2]],"value":2,"result":3})",
        R"({"event":"merge","root":[0,0],"tiles":[[0,0],[1,0],[2,0]],"value":3,"result":4})",
        R"({"event":"refused"})",
        R"({"event":"drop","tiles":[[4,3],[3,3]]})",
        R"({"board":["4 0 0 0 0","0 0 0 0 0","0 0 0 0 0","0 0 0 4 0","0 0 0 1 0"],"score":15,"merges":2,"coins":50,"bombs":0,"highScore":15})",
    };
    EXPECT_EQ(Lines(r.out), expected);
}

TEST(SimTest, ScenarioToolsAndGameOver) {
    Result r = Scenario(R"({
        "board": ["1 2 3 4 5", "3 4 5 1 2", "5 1 2 3 4", "2 3 4 5 1", "4 5 1 2 0"],
        "coins": 100,
        "prefs": {"TUTORIALSHOWN": 1, "fristUseShovel": "true", "fristUseDustbin": "true"},
        "moves": [{"hammer": [0, 0]}, {"trash": true}, {"piece": [3], "at": [0, 0]},
                  {"piece": [3], "at": [4, 4]}]})");
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = Lines(r.out);
    // The hammer frees the first corner, and the two 3s fill both free tiles. The first 3 lands
    // above another 3 without a merge event, as two equal dice are not enough. The full board ends
    // the game with a score and reward of 0.
    std::vector<std::string> expected{
        R"({"event":"hammer","tile":[0,0]})",           R"({"event":"trash"})",
        R"({"event":"drop","tiles":[[0,0]]})",          R"({"event":"drop","tiles":[[4,4]]})",
        R"({"event":"gameover","score":0,"reward":0})",
    };
    ASSERT_GE(lines.size(), 6u);
    // The last line is the final state, checked only for its coins: the hammer and the trash
    // together take 40 of the 100.
    lines.pop_back();
    EXPECT_EQ(lines, expected);
    EXPECT_NE(Lines(r.out).back().find("\"coins\":60"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace pipfold::test
