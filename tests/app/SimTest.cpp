/*
 * Runs the sim command inside the test program and compares the JSON lines it prints. Sim passes
 * arguments to SimCommand::Run and collects status, output and error text; Scenario first writes a
 * scenario to a file and passes its path. Seeded runs print a line for each game and then a
 * summary, while a scenario prints its events and then the final state. The tests cover repeatable
 * games, refusals, agreement between the scene and the bare rules, and two scenarios played to the
 * end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/sim/SimCommand.h"
#include "support/TempDir.h"

namespace pipfold::test {
namespace {

using app::SimCommand;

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

// The temporary stream is closed at the end of its statement, so the whole text is in the file
// before the command opens it. `dir` lives until the command has returned.
Result Scenario(const std::string& json) {
    TempDir dir;
    std::ofstream(dir.File("s.json")) << json;
    return Sim({"--scenario", dir.File("s.json")});
}

TEST(SimTest, SameSeedSameGames) {
    Result a = Sim({"--games", "3", "--seed", "7"});
    Result b = Sim({"--games", "3", "--seed", "7"});
    ASSERT_EQ(a.status, 0) << a.err;
    auto la = Lines(a.out);
    auto lb = Lines(b.out);
    // Three games and the summary.
    ASSERT_EQ(la.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(la[i], lb[i]);
        EXPECT_EQ(la[i].rfind("{\"game\":" + std::to_string(i) + ",\"score\":", 0), 0u) << la[i];
    }
    // The two summaries are not compared with each other, because games_per_second depends on how
    // fast the machine ran.
    EXPECT_EQ(la[3].rfind("{\"games\":3,\"mean_score\":", 0), 0u) << la[3];
    EXPECT_NE(la[3].find("\"games_per_second\":"), std::string::npos);
    Result c = Sim({"--games", "3", "--seed", "8"});
    // The first two games are joined, so the seeds count as different if either game differs; one
    // equal line by chance does not fail the test.
    EXPECT_NE(Lines(c.out)[0] + Lines(c.out)[1], la[0] + la[1]);
}

// The reader's own messages are checked with the reader; here, that the
// command refuses with status 2, says why on the error stream and plays nothing.
TEST(SimTest, RefusesBadArgumentsAndScenarios) {
    struct Case {
        std::vector<std::string> args;
        std::string scenario, message;
    };
    // An empty `scenario` means the arguments are used alone; otherwise the text is written to a
    // file and --scenario is added after them. The board of one row is itself invalid, yet with
    // --games or --rules-only the expected message is about the arguments, so those are checked
    // before the board is.
    for (const Case& c : std::vector<Case>{
             {{"--games", "x", "--seed", "1"}, "", "sim: --games: \"x\" is not an integer"},
             {{"--games", "3"}, "", "usage: pipfold sim"},
             {{"--games", "-1", "--seed", "1"}, "", "sim: --games: expected 0..1000000"},
             {{"--seed"}, "", "sim: --seed needs a value"},
             {{"--fast"}, "", "sim: unknown argument \"--fast\""},
             {{"--scenario", "/nonexistent/s.json"}, "", "sim: cannot read /nonexistent/s.json"},
             {{"--games", "1"}, R"({"board":["0 0 0 0 0"]})", "sim: --scenario does not take"},
             {{}, R"({"board":["0 0 0 0 0"]})", "sim: board: expected five"},
             {{"--rules-only"},
              R"({"board":["0 0 0 0 0"]})",
              "sim: a scenario plays through the scene"},
         }) {
        Result r;
        if (c.scenario.empty()) {
            r = Sim(c.args);
        } else {
            TempDir dir;
            std::ofstream(dir.File("s.json")) << c.scenario;
            std::vector<std::string> args = c.args;
            args.insert(args.end(), {"--scenario", dir.File("s.json")});
            r = Sim(args);
        }
        EXPECT_EQ(r.status, 2) << c.message;
        // The message must open the error text; what follows it, such as the rest of the usage, is
        // left free.
        EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

// The rules alone deal the same pieces and decide the same merges, so the
// bot plays the same games, frames aside. They part where a bomb is within
// reach while an earned one still flies to its button (1.5 s of frames the
// rules do not count). Seed 1 earns no bomb in its first four games, 7 one
// and 24 two, none of them wanted during a flight.
TEST(SimTest, RulesOnlyGamesAreTheSceneGamesWithoutTheirFrames) {
    for (const char* seed : {"1", "7", "24"}) {
        Result scene = Sim({"--games", "4", "--seed", seed});
        Result rules = Sim({"--rules-only", "--games", "4", "--seed", seed});
        ASSERT_EQ(scene.status, 0) << scene.err;
        ASSERT_EQ(rules.status, 0) << rules.err;
        std::vector<std::string> want = Lines(scene.out);
        std::vector<std::string> got = Lines(rules.out);
        ASSERT_EQ(want.size(), 5u) << scene.out;
        ASSERT_EQ(got.size(), 5u) << rules.out;
        for (size_t i = 0; i < 4; ++i) {
            // "frames" is the last field of a scene line. Cutting the line there and closing the
            // brace again must give the rules line exactly, so every field before it has to match
            // in value and in order.
            const size_t frames = want[i].find(",\"frames\":");
            ASSERT_NE(frames, std::string::npos) << want[i];
            EXPECT_EQ(got[i], want[i].substr(0, frames) + "}") << "seed " << seed;
        }
        // The summary differs only in speed.
        EXPECT_EQ(got[4].substr(0, got[4].find("\"games_per_second\"")),
                  want[4].substr(0, want[4].find("\"games_per_second\"")));
    }
}

// The dropped 2 joins the two beside it and becomes a 3, which joins the two 3s below and becomes
// a 4: two merges, and a score of 15, which is 3 x 2 + 3 x 3. The 5 is refused because [0,0] now
// holds that 4. The last piece, turned once, puts its 1 at [4,3] and its 4 above it at [3,3].
// Coins stay at 50, as drops and merges cost nothing.
TEST(SimTest, ScenarioPrintsAChainAndTheFinalState) {
    Result r = Scenario(R"({
        "board": ["0 2 2 0 0", "3 0 0 0 0", "3 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"],
        "topValue": 3, "coins": 50, "prefs": {"TUTORIALSHOWN": 1},
        "moves": [{"piece": [2], "at": [0, 0]}, {"piece": [5], "at": [0, 0]},
                  {"piece": [1, 4], "at": [4, 3], "turns": 1}]})");
    ASSERT_EQ(r.status, 0) << r.err;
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

// The board is full but for [4,4]. The hammer empties [0,0], and the 3 dropped there touches just
// one other 3, at [1,0], which is too few to merge. The second 3 has a 1 and a 2 for neighbours
// and fills the last cell, so the game ends with nothing scored.
TEST(SimTest, ScenarioToolsAndGameOver) {
    Result r = Scenario(R"({
        "board": ["1 2 3 4 5", "3 4 5 1 2", "5 1 2 3 4", "2 3 4 5 1", "4 5 1 2 0"],
        "coins": 100,
        "prefs": {"TUTORIALSHOWN": 1, "fristUseShovel": "true", "fristUseDustbin": "true"},
        "moves": [{"hammer": [0, 0]}, {"trash": true}, {"piece": [3], "at": [0, 0]},
                  {"piece": [3], "at": [4, 4]}]})");
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = Lines(r.out);
    std::vector<std::string> expected{
        R"({"event":"hammer","tile":[0,0]})",           R"({"event":"trash"})",
        R"({"event":"drop","tiles":[[0,0]]})",          R"({"event":"drop","tiles":[[4,4]]})",
        R"({"event":"gameover","score":0,"reward":0})",
    };
    // Five events and the final state. The size is checked before pop_back, which must not be
    // called on an empty list.
    ASSERT_GE(lines.size(), 6u);
    // The final state is taken off so that the events can be compared as a whole; only its coins
    // are looked at below.
    lines.pop_back();
    EXPECT_EQ(lines, expected);
    // The hammer and the trash together took 40 of the 100 coins.
    EXPECT_NE(Lines(r.out).back().find("\"coins\":60"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace pipfold::test
