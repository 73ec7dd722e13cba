/*
 * Kills the real game at random moments and checks that its store still opens and holds either no
 * saved game or one from a settled move. Undisturbed runs of one, two and three moves first
 * collect the allowed saved texts and the length of a full run. Then each killed run gets its own
 * data directory, which is inspected directly and afterwards opened by a second launch that must
 * show the same score or no continue button.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/engine/Log.h"
#include "base/engine/PrefsStore.h"
#include "board/progress/SavedGame.h"
#include "support/TempDir.h"

namespace pipfold::test {
namespace {

using Clock = std::chrono::steady_clock;

// A drive run of the real binary; killed with SIGKILL after `killAfter` when given.
int Drive(const std::string& script, const std::string& dataDir,
          std::optional<std::chrono::microseconds> killAfter = std::nullopt) {
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(PIPFOLD_BINARY, PIPFOLD_BINARY, "drive", script.c_str(), "--data-dir",
              dataDir.c_str(), "--config", PIPFOLD_E2E_DIR "/offline.json", nullptr);
        // Reached only if execl fails. _exit skips the exit handlers and buffered output copied
        // from the test process, and 127 fails the callers' check for 0.
        _exit(127);
    }
    if (pid < 0) return -1;
    if (killAfter) {
        // The delay counts from the fork, so short ones hit the program while it is still
        // starting.
        std::this_thread::sleep_for(*killAfter);
        kill(pid, SIGKILL);
    }
    int status = 0;
    // Until this call a child that has already ended keeps its pid, so a late kill can't hit
    // another process, and its normal exit code is returned. A killed one gives -9.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

struct StoreLook {
    bool damaged = false;
    std::string why;
    std::optional<std::string> saved;
};

StoreLook Look(const std::string& dataDir) {
    engine::PrefsStore store(dataDir + "/prefs.sqlite3");
    StoreLook l;
    // Opening the store is the test of the file: one that was moved aside or replaced by memory
    // counts as damaged.
    l.damaged = store.movedAsideTo().has_value() || !store.persistent();
    if (store.movedAsideTo()) l.why = "moved aside to " + *store.movedAsideTo();
    if (!store.persistent()) l.why += " in memory";
    if (store.HasKey(SavedGame::KEY)) l.saved = store.GetString(SavedGame::KEY);
    return l;
}

std::string Write(const TempDir& dir, const std::string& name, const std::string& text) {
    const std::string path = dir.File(name);
    // The temporary stream closes at the end of this statement, so the text is on file before a
    // launch reads it. An existing file is overwritten.
    std::ofstream(path) << text;
    return path;
}

// Into the game past the tutorial, then `moves` drops, each given time to settle.
std::string PlayScript(int moves) {
    static const char* kTargets[] = {"[194, 652]", "[194, 825]", "[194, 998]"};
    std::string s =
        "[{\"until\": {\"active\": \"MainMenu\"}, \"timeout\": 10},"
        "{\"tap\": \"PlayButton\"},"
        "{\"until\": {\"active\": \"Tutorial/Pager1\"}},"
        "{\"tap\": \"Tutorial\"},"
        "{\"until\": {\"inactive\": \"Tutorial\"}},"
        "{\"wait\": 0.5}";
    // `moves` indexes the three targets, so it must not exceed 3.
    for (int i = 0; i < moves; ++i) {
        s += ",{\"drag\": {\"from\": \"DiceCompound/Dice\", \"to\": ";
        s += kTargets[i];
        s += ", \"seconds\": 0.6}},{\"wait\": 1}";
    }
    return s + "]";
}

// What the next launch must show for a saved game, or for none.
std::string CheckScript(const std::optional<SavedGame>& saved) {
    std::string s = "[{\"until\": {\"active\": \"MainMenu\"}, \"timeout\": 10},";
    // Without a saved game the menu must not offer to continue.
    if (!saved) return s + "{\"expect\": {\"inactive\": \"MainMenu/ContinueButton\"}}]";
    return s +
           "{\"tap\": \"ContinueButton\"},"
           "{\"until\": {\"active\": \"HUD\"}},"
           "{\"expect\": {\"text\": \"HUD/Score\", \"equals\": \"" +
           std::to_string(saved->score) + "\"}}]";
}

TEST(KillMidGame, EveryKillLeavesASettledMoveOrNoSavedGame) {
    engine::Log::SetEchoToStderr(false);
    TempDir work;
    constexpr int kMoves = 3;
    // The saved game after each settled move of an undisturbed run.
    std::vector<std::string> settled;
    Clock::duration whole{};
    for (int moves = 1; moves <= kMoves; ++moves) {
        TempDir data;
        const auto started = Clock::now();
        ASSERT_EQ(Drive(Write(work, "play.json", PlayScript(moves)), data.path()), 0);
        // Overwritten each round, so it ends as the time of the longest run, the one with all
        // three moves.
        whole = Clock::now() - started;
        StoreLook l = Look(data.path());
        ASSERT_FALSE(l.damaged);
        ASSERT_TRUE(l.saved) << moves << " moves";
        ASSERT_TRUE(SavedGame::FromText(*l.saved));
        // Two equal neighbours would mean the last move wasn't saved.
        if (!settled.empty()) {
            ASSERT_NE(*l.saved, settled.back());
        }
        settled.push_back(*l.saved);
    }

    const std::string play = Write(work, "play.json", PlayScript(kMoves));
    std::mt19937 rng(std::random_device{}());
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(whole);
    // Reaches a fifth past the full run: for one of 10 s, kills fall between 0 and 12 s, so some
    // may come after the program has ended.
    std::uniform_int_distribution<long long> at(0, span.count() + span.count() / 5);
    int withSaved = 0;
    for (int run = 0; run < 20; ++run) {
        const std::chrono::microseconds killAfter{at(rng)};
        SCOPED_TRACE("killed after " + std::to_string(killAfter.count()) + " us");
        TempDir data;
        // The result is ignored because both a kill and a normal end are fine here.
        Drive(play, data.path(), killAfter);
        StoreLook l = Look(data.path());
        ASSERT_FALSE(l.damaged) << l.why;
        std::optional<SavedGame> saved;
        if (l.saved) {
            ++withSaved;
            // Compares whole texts, so the same moves have to save identical text in each run.
            EXPECT_NE(std::find(settled.begin(), settled.end(), *l.saved), settled.end())
                << "not a settled move: " << *l.saved;
            saved = SavedGame::FromText(*l.saved);
            ASSERT_TRUE(saved);
        }
        // Launches again on the same directory without a kill; 0 means the script's expectations
        // held.
        EXPECT_EQ(Drive(Write(work, "check.json", CheckScript(saved)), data.path()), 0);
    }
    // Recorded, not checked, since the random moments decide how many runs get as far as a save.
    RecordProperty("runsWithASavedGame", withSaved);
}

}  // namespace
}  // namespace pipfold::test
