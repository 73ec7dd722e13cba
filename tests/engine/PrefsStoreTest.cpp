#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/engine/Log.h"
#include "base/engine/PlayerPrefs.h"
#include "base/engine/PrefsStore.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace {

using engine::PrefsStore;
namespace fs = std::filesystem;

TEST(PrefsStoreTest, ValuesRoundTripAndReopen) {
    pipfold::test::TempDir dir;
    std::string path = dir.File("prefs.sqlite3");
    {
        PrefsStore p(path);
        EXPECT_TRUE(p.persistent());
        p.SetInt("coins", 120);
        p.SetString("sound", "off");
        p.SetString("unicode", "Münze 金币");
        // Set and then deleted, so the reopened store below shows that the deletion reached the
        // file and not just this object's memory.
        p.SetInt("gone", 1);
        p.DeleteKey("gone");
        EXPECT_EQ(p.GetInt("coins"), 120);
        EXPECT_EQ(p.GetInt("absent"), 0);
        EXPECT_EQ(p.GetString("absent"), "");
        EXPECT_EQ(p.GetInt("sound", 7), 7) << "a string read as an integer gives the fallback";
    }
    // The block above has closed the first store, so these values can come only from the file.
    PrefsStore again(path);
    EXPECT_EQ(again.GetInt("coins"), 120);
    EXPECT_EQ(again.GetString("sound"), "off");
    EXPECT_EQ(again.GetString("unicode"), "Münze 金币");
    EXPECT_FALSE(again.HasKey("gone"));
    again.DeleteAll();
    EXPECT_FALSE(again.HasKey("coins"));
    // `again` is still open here, so DeleteAll must have reached the file without waiting for its
    // destructor.
    PrefsStore third(path);
    EXPECT_FALSE(third.HasKey("coins"));
}

TEST(PrefsStoreTest, AWriteSurvivesTheProcessBeingKilledRightAfter) {
    pipfold::test::TempDir dir;
    std::string path = dir.File("prefs.sqlite3");
    // The child sends one byte through this pipe once both setters have returned. The parent kills
    // it only after that byte, so the test covers finished writes and not ones cut off halfway.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        engine::Log::SetEchoToStderr(false);
        PrefsStore p(path);
        p.SetInt("highScore", 4242);
        p.SetString("doublCoinsState", "true");
        char ok = 1;
        (void)!write(ready[1], &ok, 1);
        pause();  // killed here, store still open, no clean shutdown
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // Death by signal means the child's PrefsStore destructor did not run, so the values found
    // below cannot be owed to a clean close.
    ASSERT_TRUE(WIFSIGNALED(status));
    close(ready[0]);
    close(ready[1]);

    PrefsStore p(path);
    EXPECT_EQ(p.GetInt("highScore"), 4242);
    EXPECT_EQ(p.GetString("doublCoinsState"), "true");
}

// Takes the bytes unconverted, so that two results can be compared to tell whether a file changed.
// A file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a store made of a file, as the game would see it.
struct Seen {
    bool persistent = false;
    bool movedAside = false;
    int coins = 0;
    std::string log;
};

// The capture starts before the store is built, because the messages that explain a fallback or a
// move come from opening it. The coins tell the outcomes apart: 7 means the old values were
// loaded, 0 that the store began without them.
Seen OpenAndLook(const std::string& path) {
    engine::LogCapture capture;
    PrefsStore p(path);
    Seen seen{p.persistent(), p.movedAsideTo().has_value(), p.GetInt("coins"), {}};
    for (const auto& line : capture.lines()) seen.log += line.text + "\n";
    return seen;
}

// The same in a child process as a user the permission bits hold for: tests
// run as root in CI, and root writes through read-only bits.
Seen OpenAndLookAsAnotherUser(const std::string& path) {
    // The child's result has to come back as text, since after fork its Seen lives in separate
    // memory.
    int out[2];
    if (pipe(out) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        engine::Log::SetEchoToStderr(false);
        // The group goes first: once the user id is no longer root, the process may not change its
        // group. Exit code 3 leaves the pipe empty, which the parent reports as a failed child.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        Seen seen = OpenAndLook(path);
        // The first line holds the three values and the rest is the log, so a healthy store that
        // could not be written gives "0 0 7", a newline and then its messages.
        std::string text = std::to_string(seen.persistent) + " " + std::to_string(seen.movedAside) +
                           " " + std::to_string(seen.coins) + "\n" + seen.log;
        (void)!write(out[1], text.data(), text.size());
        _exit(0);
    }
    // Without this the parent would itself keep the write end open, and the read loop below would
    // wait for an end of file that cannot come.
    close(out[1]);
    std::string text;
    char buf[4096];
    // The pipe is drained before waitpid: a child with more log than the pipe can hold would block
    // in write and not exit.
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    Seen seen;
    std::istringstream in(text);
    in >> seen.persistent >> seen.movedAside >> seen.coins;
    // If the three values did not parse, the wait status takes the place of the log, and the
    // expectations print it. On Linux an exit code of 3 shows up here as 768, which is 3 * 256.
    seen.log =
        in ? text.substr(text.find('\n') + 1) : "child failed: status " + std::to_string(status);
    return seen;
}

// Another process with the store open under an exclusive lock (as a second
// game or `pipfold net` in the middle of a write would have it), until released
// or, with a positive `holdMs`, for that long. `lock`: the statements that take
// it; only a write's lock can be had while the store is open.
constexpr const char* kExclusive = "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE";
constexpr const char* kWriting = "BEGIN IMMEDIATE";
class LockHolder {
  public:
    LockHolder(const std::string& path, int holdMs, const char* lock = kExclusive) {
        int ready[2];
        if (pipe(ready) != 0 || pipe(release_) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            sqlite3* db = nullptr;
            char ok =
                sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                sqlite3_exec(db, lock, nullptr, nullptr, nullptr) == SQLITE_OK;
            (void)!write(ready[1], &ok, 1);
            if (holdMs > 0) {
                usleep(static_cast<useconds_t>(holdMs) * 1000);
            } else {
                (void)!read(release_[0], &ok, 1);
            }
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            _exit(0);
        }
        close(ready[1]);
        char ok = 0;
        locked_ = read(ready[0], &ok, 1) == 1 && ok == 1;
        close(ready[0]);
    }
    ~LockHolder() { Release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    [[nodiscard]] bool locked() const { return locked_; }
    // May be called early and again from the destructor, since pid_ becomes -1 after the first
    // time. Writing to a timed holder that has already exited does no harm: the parent's own read
    // end is still open, so there is no SIGPIPE. waitpid then makes sure the lock is gone on
    // return.
    void Release() {
        if (pid_ <= 0) return;
        char go = 1;
        (void)!write(release_[1], &go, 1);
        waitpid(pid_, nullptr, 0);
        close(release_[0]);
        close(release_[1]);
        pid_ = -1;
    }

  private:
    int release_[2] = {-1, -1};
    // Positive while there is a child to release and reap; -1 before the fork, after a failed one
    // and after Release.
    pid_t pid_ = -1;
    bool locked_ = false;
};

// A closed batch is the writer's to commit: the frame that closes it goes on
// even while another process holds the file, and the values land once it lets go.
TEST(PrefsStoreTest, ClosingABatchNeverWaitsForTheFile) {
    pipfold::test::TempDir dir;
    std::string path = dir.File("prefs.sqlite3");
    PrefsStore p(path);
    p.SetInt("score", 1);
    LockHolder holder(path, 0, kWriting);
    ASSERT_TRUE(holder.locked());
    {
        PrefsStore::Batch batch(p);
        p.SetInt("score", 2);
        p.SetString("saved", "a settled move");
    }
    EXPECT_EQ(p.GetInt("score"), 2);
    holder.Release();
    p.Flush();
    PrefsStore again(path);
    EXPECT_EQ(again.GetInt("score"), 2);
    EXPECT_EQ(again.GetString("saved"), "a settled move");
}

// Whatever uses the file after a batch waits for the writer, so the file ends
// as the writes were made; and the quiet copy of the log is the writer's too.
TEST(PrefsStoreTest, WritesAfterABatchLandAfterIt) {
    struct Case {
        const char* name;
        std::function<void(PrefsStore&)> after;
        int score;  // in the file afterwards; -1 absent
    };
    const Case cases[] = {
        {"a plain write", [](PrefsStore& p) { p.SetInt("score", 3); }, 3},
        {"a deletion", [](PrefsStore& p) { p.DeleteKey("score"); }, -1},
        {"deleting all", [](PrefsStore& p) { p.DeleteAll(); }, -1},
        {"a transaction",
         [](PrefsStore& p) {
             PrefsStore::Transaction tx(p);
             p.SetInt("score", 4);
             EXPECT_TRUE(tx.Commit());
         },
         4},
        {"another batch",
         [](PrefsStore& p) {
             PrefsStore::Batch batch(p);
             p.SetInt("score", 5);
         },
         5},
        {"nothing: the store closes", [](PrefsStore&) {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pipfold::test::TempDir dir;
        std::string path = dir.File("prefs.sqlite3");
        {
            PrefsStore p(path);
            for (int i = 0; i < 50; ++i) {
                PrefsStore::Batch batch(p);
                p.SetInt("score", i % 2 ? 2 : 1);
                p.SetInt("move" + std::to_string(i), i);
            }
            c.after(p);
        }
        PrefsStore again(path);
        EXPECT_EQ(again.HasKey("score") ? again.GetInt("score") : -1, c.score);
    }
    pipfold::test::TempDir dir;
    PrefsStore p(dir.File("prefs.sqlite3"));
    {
        PrefsStore::Batch batch(p);
        p.SetInt("score", 1);
    }
    p.Flush();
    for (int f = 0; f < PrefsStore::kQuietFrames; ++f) p.CheckpointWhenQuiet(true);
    EXPECT_EQ(p.checkpoints(), 1);
    EXPECT_EQ(p.logPages(), 0);
}

// A game killed while it makes its store leaves no store or a whole one, never
// an empty file that the next start would have to call damaged.
// The log reaches the file once the game is quiet, not only in whichever
// commit makes it a thousand pages long (a slow frame in play), and not while
// a finger is on the game.
TEST(PrefsStoreTest, TheLogIsCopiedIntoTheFileOnceTheGameIsQuiet) {
    pipfold::test::TempDir dir;
    std::string path = dir.File("prefs.sqlite3");
    // Rows the file holds without its log, from a copy of the file alone.
    auto rowsInTheFile = [&] {
        std::string alone = dir.File("alone-" + std::to_string(std::rand()) + ".sqlite3");
        fs::copy_file(path, alone);
        sqlite3* db = nullptr;
        int rows = -1;
        if (sqlite3_open(alone.c_str(), &db) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM prefs", -1, &st, nullptr) ==
                    SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW) {
                rows = sqlite3_column_int(st, 0);
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return rows;
    };
    PrefsStore p(path);
    ASSERT_TRUE(p.persistent());
    for (int i = 0; i < 600; ++i) p.SetInt("move" + std::to_string(i % 50), i);
    EXPECT_GE(p.logPages(), 600);
    EXPECT_EQ(p.checkpoints(), 0);
    EXPECT_EQ(rowsInTheFile(), 0) << "copied into the file during the moves";

    for (int f = 0; f + 1 < PrefsStore::kQuietFrames; ++f) p.CheckpointWhenQuiet(true);
    p.CheckpointWhenQuiet(false);  // a touch: the quiet starts over
    for (int f = 0; f + 1 < PrefsStore::kQuietFrames; ++f) p.CheckpointWhenQuiet(true);
    EXPECT_EQ(p.checkpoints(), 0);
    p.CheckpointWhenQuiet(true);
    EXPECT_EQ(p.checkpoints(), 1);
    EXPECT_EQ(p.logPages(), 0);
    EXPECT_EQ(rowsInTheFile(), 50);
    for (int f = 0; f < 3 * PrefsStore::kQuietFrames; ++f) p.CheckpointWhenQuiet(true);
    EXPECT_EQ(p.checkpoints(), 1) << "nothing new to copy";
    PrefsStore again(path);
    EXPECT_EQ(again.GetInt("move49"), 599);
}

// A game killed while it makes its store leaves no store or a whole one, never
// an empty file that the next start would have to call damaged.
TEST(PrefsStoreTest, AStoreKilledWhileBeingMadeIsAbsentOrWhole) {
    // The delay grows by 137 microseconds a run and wraps at 4000: run 1 waits 137, run 29 waits
    // 3973 and run 30 starts over at 110, so the second pass hits moments between those of the
    // first.
    for (int run = 0; run < 40; ++run) {
        pipfold::test::TempDir temp;
        const std::string path = temp.File("prefs.sqlite3");
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PrefsStore p(path);
            _exit(0);
        }
        // Kill moments spread over the few milliseconds a creation takes.
        usleep(static_cast<useconds_t>((run * 137) % 4000));
        kill(child, SIGKILL);
        int status = 0;
        // The status goes unchecked because a fast child may have finished before the signal; both
        // endings are valid here.
        waitpid(child, &status, 0);
        SCOPED_TRACE("run " + std::to_string(run));
        // Killed before the file appeared, which is the allowed "absent" outcome.
        if (!fs::exists(path)) continue;
        EXPECT_GT(fs::file_size(path), 0u);
        const Seen seen = OpenAndLook(path);
        EXPECT_TRUE(seen.persistent) << seen.log;
        EXPECT_FALSE(seen.movedAside) << seen.log;
    }
}

// SQLite's in-memory name, as benchmarks and fuzzers use it, makes no file.
TEST(PrefsStoreTest, TheInMemoryNameMakesNoFile) {
    pipfold::test::TempDir temp;
    // If the name were taken for a relative path, the file would land in the current folder, so
    // the test moves into an empty one where it would show.
    const fs::path before = fs::current_path();
    fs::current_path(temp.path());
    {
        PrefsStore p(":memory:");
        p.SetInt("coins", 3);
        EXPECT_EQ(p.GetInt("coins"), 3);
    }
    // Looked up before moving back, and moved back before the check, so a failure does not leave
    // later tests in a folder about to be removed.
    const bool empty = fs::is_empty(temp.path());
    fs::current_path(before);
    EXPECT_TRUE(empty);
}

// Only a file that is not a store is moved aside; a healthy one that cannot be
// used right now stays as it is, and the game runs on a store in memory.
TEST(PrefsStoreTest, OnlyADamagedFileIsMovedAside) {
    enum class Holder { None, UntilReleased, Briefly };
    enum class File { Store, Garbage, Empty };
    enum class Protect { None, ReadOnlyFile, ReadOnlyFolder };
    struct Case {
        const char* name;
        File file;
        Holder holder;
        Protect protect;
        // Its log stays empty in the table and is not compared; `logged` covers the text.
        Seen expected;
        // Null where no particular message is required.
        const char* logged;  // a fragment of the log line that says why
    };
    const char* const kNotSaved = "will not be saved";
    // The two read-only rows differ in coins: a read-only file still gives its 7, while in a
    // read-only folder the game starts from 0. In both the file must stay untouched and the player
    // must be told that nothing is saved.
    const Case cases[] = {
        {"garbage",
         File::Garbage,
         Holder::None,
         Protect::None,
         {true, true, 0, {}},
         "not a readable preference store"},
        {"empty", File::Empty, Holder::None, Protect::None, {true, true, 0, {}}, "it is empty"},
        {"locked by another process",
         File::Store,
         Holder::UntilReleased,
         Protect::None,
         {false, false, 0, {}},
         "locked by another process"},
        {"locked for a moment",
         File::Store,
         Holder::Briefly,
         Protect::None,
         {true, false, 7, {}},
         nullptr},
        {"read-only file",
         File::Store,
         Holder::None,
         Protect::ReadOnlyFile,
         {false, false, 7, {}},
         "read-only file or folder"},
        {"read-only folder",
         File::Store,
         Holder::None,
         Protect::ReadOnlyFolder,
         {false, false, 0, {}},
         "read-only file or folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pipfold::test::TempDir temp;
        std::string folder = temp.File("data");
        std::string path = folder + "/prefs.sqlite3";
        fs::create_directories(folder);
        // The store is closed at the end of this block, before the file's bytes are recorded for
        // the later comparison.
        if (c.file == File::Store) {
            PrefsStore p(path);
            p.SetInt("coins", 7);
        } else {
            std::ofstream(path, std::ios::binary)
                << (c.file == File::Garbage ? "not a database" + std::string(3000, '\x7f') : "");
        }
        const std::string before = ReadFile(path);

        Seen seen;
        if (c.protect == Protect::None) {
            // Lives exactly as long as this block, so the lock is held during OpenAndLook and is
            // gone before the file is read and opened again below.
            std::optional<LockHolder> holder;
            if (c.holder != Holder::None) {
                // With 200 ms the store has to keep trying until the lock goes and then work
                // normally. With 0 it has to give up while the lock is still held.
                holder.emplace(path, c.holder == Holder::Briefly ? 200 : 0);
                ASSERT_TRUE(holder->locked());
            }
            seen = OpenAndLook(path);
        } else {
            // The other user reaches the folder, and may write in it unless it is the one
            // protected.
            fs::permissions(temp.path(), fs::perms::all);
            fs::permissions(
                path, c.protect == Protect::ReadOnlyFile
                          ? fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read
                          : fs::perms::all);
            // Read and execute without write lets the other user open files in the folder, but not
            // create, rename or remove them.
            fs::permissions(folder, c.protect == Protect::ReadOnlyFolder
                                        ? fs::perms::owner_read | fs::perms::owner_exec |
                                              fs::perms::group_read | fs::perms::group_exec |
                                              fs::perms::others_read | fs::perms::others_exec
                                        : fs::perms::all);
            seen = OpenAndLookAsAnotherUser(path);
            // Gives write access back before the checks below reopen the store and TempDir clears
            // the folder.
            fs::permissions(folder, fs::perms::all);
        }

        EXPECT_EQ(seen.persistent, c.expected.persistent) << seen.log;
        EXPECT_EQ(seen.movedAside, c.expected.movedAside) << seen.log;
        EXPECT_EQ(seen.coins, c.expected.coins) << seen.log;
        if (c.logged) {
            EXPECT_NE(seen.log.find(c.logged), std::string::npos) << seen.log;
        }
        // A store that will not keep its values has to say so, whatever the cause.
        if (!c.expected.persistent) {
            EXPECT_NE(seen.log.find(kNotSaved), std::string::npos) << seen.log;
        }
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            // The log moves along beside the file it belongs to.
            if (name.starts_with("prefs.sqlite3.corrupt-") && !name.ends_with("-wal"))
                aside.push_back(entry.path());
        }
        if (c.expected.movedAside) {
            // Not fatal, so the loop below still compares whatever copies there are.
            EXPECT_EQ(aside.size(), 1u);
            for (const auto& kept : aside) {
                EXPECT_TRUE(ReadFile(kept) == before) << "kept as it was, not overwritten";
            }
        } else {
            EXPECT_TRUE(aside.empty());
            EXPECT_TRUE(ReadFile(path) == before) << "the file is untouched";
            // The lock and the folder's protection are gone by now, so the 7 coins must appear
            // even in the rows where the first look gave 0.
            EXPECT_EQ(OpenAndLook(path).coins, 7) << "and its values are all there";
        }
    }
}

TEST(PrefsStoreTest, ADamagedPageIsDetectedToo) {
    pipfold::test::TempDir dir;
    std::string path = dir.File("prefs.sqlite3");
    {
        PrefsStore p(path);
        // 400 values of 200 characters take at least 80,000 bytes, so the damage below, from byte
        // 8192 to 12287, falls well inside the file.
        for (int i = 0; i < 400; ++i) p.SetString("key" + std::to_string(i), std::string(200, 'x'));
    }
    {
        // Scribble over the middle of the file, past the header page.
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(8192);
        std::string garbage(4096, '\xAB');
        f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    engine::LogCapture capture;
    PrefsStore p(path);
    // The header page is intact and the file still looks like a database from its start, so the
    // damage has to be found by looking further in.
    EXPECT_TRUE(p.movedAsideTo().has_value());
    EXPECT_TRUE(p.persistent());
    // The replacement starts empty; nothing is carried over from the damaged file.
    EXPECT_FALSE(p.HasKey("key1"));
}

TEST(PrefsStoreTest, AnUnopenablePathRunsInMemoryAndSaysSo) {
    pipfold::test::TempDir dir;
    std::string blocker = dir.File("file");
    std::ofstream(blocker) << "x";
    engine::LogCapture capture;
    PrefsStore p(blocker + "/prefs.sqlite3");  // parent is a file: cannot be created
    EXPECT_FALSE(p.persistent());
    // The game can go on reading back what it wrote, even though nothing will outlast the process.
    p.SetInt("coins", 3);
    EXPECT_EQ(p.GetInt("coins"), 3);
    EXPECT_TRUE(capture.Contains("will not be saved"));
}

TEST(PrefsStoreTest, PlayerPrefsUseTheEngineStoreInTheDataFolder) {
    std::string dataDir;
    pipfold::test::TempDir dir;
    {
        pipfold::test::Harness::Options o;
        o.dataDir = dir.path();
        // This harness ends with the block, so the second one below can get the values only from
        // the shared data folder.
        pipfold::test::Harness h(o);
        engine::PlayerPrefs::SetInt("NumberOfTime", 3);
        engine::PlayerPrefs::SetString("sound", "on");
    }
    pipfold::test::Harness::Options o;
    o.dataDir = dir.path();
    pipfold::test::Harness h(o);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NumberOfTime"), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetString("sound"), "on");
    EXPECT_TRUE(fs::exists(dir.File("prefs.sqlite3")));
}

}  // namespace
