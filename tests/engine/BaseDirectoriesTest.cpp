/*
 * Checks where Paths puts data, state and cache files, and how it moves files out of the data
 * folder into the other two. Each test runs on a temporary HOME with the related environment
 * variables cleared, and ScopedEnv puts the former values back afterwards. The tests change
 * variables between calls and expect the next call to Paths to follow them. Since the environment
 * belongs to the whole process, these tests must not run on parallel threads within one process.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "base/engine/Paths.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Paths;

// Sets or unsets one variable for the life of the object. Nested uses on the same name unwind
// correctly because locals are destroyed in reverse order, each restoring what it found.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        // The old value is copied into a string because the pointer from getenv may be invalid
        // after setenv or unsetenv. An unset variable stays nullopt, distinct from one set to an
        // empty string, so the destructor can restore either case.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* name_;
    std::optional<std::string> old_;
};

// A file that cannot be opened reads as an empty string, so a missing file fails any comparison
// with non-empty text.
std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A home of its own, with or without the XDG variables set.
class BaseDirectories : public ::testing::Test {
  protected:
    // Must stay ahead of the ScopedEnv members: members are built in order of declaration, and the
    // next one already calls home_.path().
    pipfold::test::TempDir home_;
    ScopedEnv home{"HOME", home_.path()};
    // Cleared as well, because a value inherited from the shell would take the place of the
    // folders under HOME.
    ScopedEnv data{"PIPFOLD_DATA_DIR", std::nullopt};
    ScopedEnv xdgData{"XDG_DATA_HOME", std::nullopt};
    ScopedEnv xdgState{"XDG_STATE_HOME", std::nullopt};
    ScopedEnv xdgCache{"XDG_CACHE_HOME", std::nullopt};
    fs::path Home() const { return home_.path(); }
};

TEST_F(BaseDirectories, EachKindOfFileHasItsOwnPlace) {
    EXPECT_EQ(fs::path(Paths::DataDir()), Home() / ".local/share/pipfold");
    EXPECT_EQ(fs::path(Paths::StateDir()), Home() / ".local/state/pipfold");
    EXPECT_EQ(fs::path(Paths::CacheDir()), Home() / ".cache/pipfold");
    // Nothing in this test creates the folder, so asking for StateDir must have done it.
    EXPECT_TRUE(fs::is_directory(Home() / ".local/state/pipfold"));

    ScopedEnv state("XDG_STATE_HOME", (Home() / "st").string());
    ScopedEnv cache("XDG_CACHE_HOME", (Home() / "ca").string());
    ScopedEnv relative("XDG_DATA_HOME", "relative/data");  // ignored, as the rules say
    EXPECT_EQ(fs::path(Paths::DataDir()), Home() / ".local/share/pipfold");
    EXPECT_EQ(fs::path(Paths::StateDir()), Home() / "st/pipfold");
    EXPECT_EQ(fs::path(Paths::CacheDir()), Home() / "ca/pipfold");

    // A folder chosen for a run (tests, tools) holds everything.
    ScopedEnv chosen("PIPFOLD_DATA_DIR", (Home() / "run").string());
    EXPECT_EQ(fs::path(Paths::StateDir()), Home() / "run");
    EXPECT_EQ(fs::path(Paths::CacheDir()), Home() / "run");
}

// What an older version left in the data folder moves once; what the new place
// already holds wins, and the old file stays whole beside it.
TEST_F(BaseDirectories, OlderFilesMoveOnceWithoutLoss) {
    const fs::path data = Paths::DataDir();
    // Each unnamed stream closes at the end of its statement, so the text is on disk before the
    // move.
    std::ofstream(data / "pipfold.log") << "old log\n";
    std::ofstream(data / "pipfold.log.1") << "older log\n";
    std::ofstream(data / "prefs.sqlite3") << "prefs";
    fs::create_directories(data / "webview/cache");
    std::ofstream(data / "webview/cache/page") << "cached";
    std::ofstream(data / "webview/cookies.sqlite") << "cookies";
    const fs::path cache = Paths::CacheDir();
    // Written before the move, so that share.png exists in both places and the move meets a
    // conflict.
    std::ofstream(cache / "share.png") << "new picture";
    std::ofstream(data / "share.png") << "old picture";

    Paths::MoveToBaseDirectories();
    const fs::path state = Paths::StateDir();
    EXPECT_EQ(Read(state / "pipfold.log"), "old log\n");
    EXPECT_EQ(Read(state / "pipfold.log.1"), "older log\n");
    EXPECT_FALSE(fs::exists(data / "pipfold.log"));
    // The webview/cache folder becomes webview in the cache folder, so webview/cache/page ends up
    // as webview/page there.
    EXPECT_EQ(Read(cache / "webview/page"), "cached");
    EXPECT_FALSE(fs::exists(data / "webview/cache"));
    EXPECT_EQ(Read(data / "webview/cookies.sqlite"), "cookies") << "cookies are data";
    EXPECT_EQ(Read(data / "prefs.sqlite3"), "prefs") << "preferences stay";
    EXPECT_EQ(Read(cache / "share.png"), "new picture");
    EXPECT_EQ(Read(data / "share.png"), "old picture");

    // Once: a second start finds nothing to move and changes nothing.
    std::ofstream(state / "pipfold.log", std::ios::app) << "this run\n";
    Paths::MoveToBaseDirectories();
    EXPECT_EQ(Read(state / "pipfold.log"), "old log\nthis run\n");
}

}  // namespace
