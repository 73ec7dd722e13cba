/*
 * Runs the real binary as a child process and judges it by what it prints and what it leaves in
 * its data directory. One group of tests feeds `sim` a scenario file and compares the printed
 * lines; the other plays with `drive` and reads the saved game from the preference store between
 * runs. Both go through Pipfold(), which collects the output and enforces a time limit, so an
 * endless deal becomes a failed status and not a hung test. Runs that share a data directory must
 * come one after another, since each picks up the saved game the last one left.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/engine/Log.h"
#include "base/engine/PrefsStore.h"
#include "board/progress/SavedGame.h"
#include "support/TempDir.h"

namespace pipfold::test {
namespace {

// Besides the -1 below, a negative status is -2 when no pipe or child could be made, or minus the
// signal when the child died of one by itself: an abort gives -6. `out` holds standard output
// only.
struct Outcome {
    int status = 0;  // the exit status; -1 when the run had to be killed
    std::string out;
};

// The real binary with `args`, its output read; killed when it runs past `limit`.
Outcome Pipfold(const std::vector<std::string>& args,
                std::chrono::seconds limit = std::chrono::seconds(60)) {
    int fds[2];
    if (pipe(fds) != 0) return {-2, "no pipe"};
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], 1);
        // Standard error is dropped, so log lines cannot get into the output that the tests
        // compare line by line.
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        // The pointers borrow from `args`, which lives until execv replaces the process; execv
        // also needs the closing null pointer.
        std::vector<char*> argv{const_cast<char*>(PIPFOLD_BINARY)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(PIPFOLD_BINARY, argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffered output copied
        // from the test process, which would otherwise run or print twice.
        _exit(127);
    }
    // Leaves the child as the pipe's only writer, and leaves the failed-fork path just one end to
    // close.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return {-2, "no fork"};
    }
    // On an empty pipe, read now returns -1 at once. A blocking read would sit there while the
    // child is silent, and the deadline below would never be checked.
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    Outcome r;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    bool killed = false;
    // The pipe is emptied on every pass, before the exit check: it holds a limited amount, and a
    // child that filled it would block in its write and never exit.
    while (true) {
        char buf[4096];
        ssize_t n;
        while ((n = read(fds[0], buf, sizeof buf)) > 0) r.out.append(buf, static_cast<size_t>(n));
        if (waitpid(pid, &status, WNOHANG) == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            killed = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // What the child wrote between the last read and its exit is still in the pipe; without this
    // second pass the final lines could be lost.
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        r.out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    r.status = killed ? -1 : (WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status));
    return r;
}

// Replaces a file of the same name, so a test can reuse one name for run after run. The temporary
// stream closes at the end of its statement, so the text is on file before the path is handed to a
// child.
std::string Write(const TempDir& dir, const std::string& name, const std::string& text) {
    const std::string path = dir.File(name);
    std::ofstream(path) << text;
    return path;
}

// A closing newline adds no empty entry: "a\nb\n" gives two lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

Outcome Scenario(const TempDir& dir, const std::string& json) {
    return Pipfold({"sim", "--scenario", Write(dir, "scenario.json", json)});
}

// ---- pipfold sim --scenario -------------------------------------------------

const char* kEmptyBoard =
    R"("board": ["0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"])";

// Dealt pieces, dropped where a single die or a pair fits.
std::string DealtScenario(const std::string& extra) {
    // `extra` lands between two members of the JSON object, so it must be empty or begin with its
    // own comma, as `, "seed": 2` does. The moves name no piece, which leaves the choice to the
    // seeded deal.
    return std::string("{") + kEmptyBoard + R"(, "prefs": {"TUTORIALSHOWN": 1})" + extra +
           R"(, "moves": [{"at": [0, 0]}, {"at": [1, 0]}, {"at": [2, 0]}, {"at": [3, 0]},
                          {"at": [4, 0]}, {"at": [0, 3]}, {"at": [2, 3]}, {"at": [4, 3]}]})";
}

TEST(SimReplayRun, AScenarioOfDealtPiecesIsTheSameGameOnEveryRunAndItsSeedChoosesIt) {
    engine::Log::SetEchoToStderr(false);
    TempDir dir;
    const Outcome first = Scenario(dir, DealtScenario(""));
    ASSERT_EQ(first.status, 0) << first.out;
    // Eight moves with at least one event line each, plus the closing board line, make nine; fewer
    // would mean that the comparisons below cover a game cut short.
    ASSERT_GE(Lines(first.out).size(), 9u) << first.out;
    for (int run = 0; run < 3; ++run) {
        const Outcome again = Scenario(dir, DealtScenario(""));
        ASSERT_EQ(again.status, 0);
        EXPECT_EQ(again.out, first.out) << "run " << run;
    }
    const Outcome one = Scenario(dir, DealtScenario(R"(, "seed": 1)"));
    EXPECT_EQ(one.out, first.out) << "the default seed is 1";
    const Outcome other = Scenario(dir, DealtScenario(R"(, "seed": 2)"));
    ASSERT_EQ(other.status, 0);
    EXPECT_NE(other.out, first.out) << "another seed deals another game";
    // Seed 2 must repeat as well, so repeatability is not just a property of the default.
    EXPECT_EQ(Scenario(dir, DealtScenario(R"(, "seed": 2)")).out, other.out);
}

TEST(SimReplayRun, AToolPressedWithTooFewCoinsOpensTheStoreAndThePlayGoesOn) {
    engine::Log::SetEchoToStderr(false);
    TempDir dir;
    const Outcome r = Scenario(dir, R"({
        "board": ["1 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"],
        "coins": 19,
        "prefs": {"TUTORIALSHOWN": 1, "fristUseShovel": "true", "fristUseDustbin": "true"},
        "moves": [{"trash": true}, {"hammer": [0, 0]}, {"piece": [2], "at": [2, 2]}]})");
    ASSERT_EQ(r.status, 0) << r.out;
    // One event per move, then the final state. Both tool presses leave the 19 coins and the 1 at
    // [0, 0] untouched, and the drop after them still lands. Comparing the whole list also rules
    // out extra lines.
    const std::vector<std::string> expected{
        R"({"event":"store_opened","coins":19})",
        R"({"event":"store_opened","coins":19})",
        R"({"event":"drop","tiles":[[2,2]]})",
        R"({"board":["1 0 0 0 0","0 0 0 0 0","0 0 2 0 0","0 0 0 0 0","0 0 0 0 0"],"score":0,"merges":0,"coins":19,"bombs":0,"highScore":0})",
    };
    EXPECT_EQ(Lines(r.out), expected);
}

// A top value of 1 leaves one value to draw, the one drawn before: the deal
// must still come out.
TEST(SimReplayRun, ARangeOfOneValueStillDeals) {
    engine::Log::SetEchoToStderr(false);
    TempDir dir;
    const Outcome r = Scenario(dir, std::string("{") + kEmptyBoard + R"(, "topValue": 1,
        "prefs": {"TUTORIALSHOWN": 1},
        "moves": [{"at": [0, 0]}, {"at": [2, 0]}, {"at": [4, 0]}, {"at": [0, 3]},
                  {"at": [2, 3]}, {"at": [4, 3]}]})");
    ASSERT_EQ(r.status, 0) << "killed after a minute: a deal that never came";
    const std::vector<std::string> lines = Lines(r.out);
    int drops = 0;
    // rfind with position 0 matches only at the start of the line, so the closing board line is
    // not counted; each match adds 1.
    for (const auto& l : lines) drops += l.rfind(R"({"event":"drop")", 0) == 0;
    EXPECT_EQ(drops, 6) << r.out;
}

// ---- the saved game across runs of the game ---------------------------------

const char* kTargets[] = {"[194, 652]", "[194, 825]", "[194, 998]"};

// `move` indexes kTargets, so it must be 0 to 2. The step begins with a comma and can only follow
// another step.
std::string Drag(int move) {
    return std::string(R"(,{"drag": {"from": "DiceCompound/Dice", "to": )") + kTargets[move] +
           R"(, "seconds": 0.6}},{"wait": 1})";
}

// From the menu past the tutorial, then the first `moves` drops.
std::string PlayScript(int moves) {
    std::string s = R"([{"until": {"active": "MainMenu"}, "timeout": 10},{"tap": "PlayButton"},)"
                    R"({"until": {"active": "Tutorial/Pager1"}},{"tap": "Tutorial"},)"
                    R"({"until": {"inactive": "Tutorial"}},{"wait": 0.5})";
    for (int i = 0; i < moves; ++i) s += Drag(i);
    return s + "]";
}

// Continue from the menu, then the drops `from` up to the third.
std::string ContinueScript(int from, int score) {
    // Uses the same target for each move number as PlayScript: from 2, only the third drop is
    // played. The score is checked before that drop, so it shows what Continue restored.
    std::string s = R"([{"until": {"active": "MainMenu"}, "timeout": 10},)"
                    R"({"tap": "ContinueButton"},{"until": {"active": "HUD"}},)"
                    R"({"expect": {"text": "HUD/Score", "equals": ")" +
                    std::to_string(score) + R"("}},{"wait": 0.5})";
    for (int i = from; i < 3; ++i) s += Drag(i);
    return s + "]";
}

// State passes from one call to the next only through `data`: the same directory continues a game,
// a fresh one starts clean.
Outcome Drive(const std::string& script, const std::string& data) {
    return Pipfold(
        {"drive", script, "--data-dir", data, "--config", PIPFOLD_E2E_DIR "/offline.json"});
}

// No saved game gives nullopt, which stays distinct from an empty text. The store is local to the
// call, so it is gone before the next run opens the same file.
std::optional<std::string> SavedText(const std::string& data) {
    engine::PrefsStore store(data + "/prefs.sqlite3");
    if (!store.HasKey(SavedGame::KEY)) return std::nullopt;
    return store.GetString(SavedGame::KEY);
}

// Stores the text unchecked, which lets a test plant a saved game that the next run has to judge
// for itself.
void StoreSaved(const std::string& data, const std::string& text) {
    engine::PrefsStore store(data + "/prefs.sqlite3");
    store.SetString(SavedGame::KEY, text);
}

TEST(ContinueRun, AContinuedGameDealsWhatTheUninterruptedOneWould) {
    engine::Log::SetEchoToStderr(false);
    TempDir work;
    TempDir whole;
    ASSERT_EQ(Drive(Write(work, "whole.json", PlayScript(3)), whole.path()).status, 0);
    const std::optional<std::string> uninterrupted = SavedText(whole.path());
    ASSERT_TRUE(uninterrupted);

    // The same game left after its second move and continued on the next run.
    TempDir split;
    ASSERT_EQ(Drive(Write(work, "part.json", PlayScript(2)), split.path()).status, 0);
    const std::optional<std::string> left = SavedText(split.path());
    ASSERT_TRUE(left);
    const std::optional<SavedGame> leftGame = SavedGame::FromText(*left);
    ASSERT_TRUE(leftGame);
    const Outcome on =
        Drive(Write(work, "on.json", ContinueScript(2, leftGame->score)), split.path());
    ASSERT_EQ(on.status, 0) << on.out;
    // The whole saved text is compared, not just the board, so any saved part of the game that
    // Continue failed to restore would show here.
    EXPECT_EQ(SavedText(split.path()), uninterrupted) << "after the second move: " << *left;
}

TEST(ContinueRun, ASavedGameNoGameCanReachIsDroppedAndAnOlderOneStillPlays) {
    engine::Log::SetEchoToStderr(false);
    TempDir work;
    TempDir data;
    ASSERT_EQ(Drive(Write(work, "part.json", PlayScript(2)), data.path()).status, 0);
    const std::optional<std::string> text = SavedText(data.path());
    ASSERT_TRUE(text);
    std::optional<SavedGame> game = SavedGame::FromText(*text);
    ASSERT_TRUE(game);

    // Well formed, but a top value of 1 with 1 drawn last: the first drop
    // after Continue drew for ever. No Continue, and the saved game is gone.
    SavedGame stuck = *game;
    stuck.drawTop = 1;
    stuck.lastDrawn = 1;
    StoreSaved(data.path(), stuck.ToText());
    const Outcome menu = Drive(Write(work, "menu.json", R"([
        {"until": {"active": "MainMenu"}, "timeout": 10},
        {"expect": {"inactive": "MainMenu/ContinueButton"}}])"),
                               data.path());
    EXPECT_EQ(menu.status, 0) << menu.out;
    EXPECT_FALSE(SavedText(data.path())) << "offered again at the next start";

    // A game saved before the deal was kept continues and plays its next move.
    SavedGame older = *game;
    older.deal.reset();
    const std::string olderText = older.ToText();
    // Confirms that a game without its deal is written as version 1, so the next run really reads
    // the older form.
    ASSERT_NE(olderText.find(R"("version":1,)"), std::string::npos) << olderText;
    StoreSaved(data.path(), olderText);
    const Outcome on = Drive(Write(work, "on.json", ContinueScript(2, game->score)), data.path());
    EXPECT_EQ(on.status, 0) << on.out;
    const std::optional<std::string> after = SavedText(data.path());
    ASSERT_TRUE(after);
    const std::optional<SavedGame> played = SavedGame::FromText(*after);
    ASSERT_TRUE(played) << *after;
    EXPECT_NE(played->tiles, game->tiles) << "the third move is on the board";
    EXPECT_TRUE(played->deal) << "saved again with the deal";
}

}  // namespace
}  // namespace pipfold::test
