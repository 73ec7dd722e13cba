#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/PrefsStore.h"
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
        p.SetInt("gone", 1);
        p.DeleteKey("gone");
        EXPECT_EQ(p.GetInt("coins"), 120);
        EXPECT_EQ(p.GetInt("absent"), 0);
        EXPECT_EQ(p.GetString("absent"), "");
        EXPECT_EQ(p.GetInt("sound", 7), 7) << "a string read as an integer gives the fallback";
    }
    PrefsStore again(path);
    EXPECT_EQ(again.GetInt("coins"), 120);
    EXPECT_EQ(again.GetString("sound"), "off");
    EXPECT_EQ(again.GetString("unicode"), "Münze 金币");
    EXPECT_FALSE(again.HasKey("gone"));
    again.DeleteAll();
    EXPECT_FALSE(again.HasKey("coins"));
    PrefsStore third(path);
    EXPECT_FALSE(third.HasKey("coins"));
}

TEST(PrefsStoreTest, AWriteSurvivesTheProcessBeingKilledRightAfter) {
    pipfold::test::TempDir dir;
    std::string path = dir.File("prefs.sqlite3");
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
    ASSERT_TRUE(WIFSIGNALED(status));
    close(ready[0]);
    close(ready[1]);

    PrefsStore p(path);
    EXPECT_EQ(p.GetInt("highScore"), 4242);
    EXPECT_EQ(p.GetString("doublCoinsState"), "true");
}

TEST(PrefsStoreTest, ACorruptFileIsMovedAsideAndAFreshStoreStarts) {
    pipfold::test::TempDir dir;
    std::string path = dir.File("prefs.sqlite3");
    {
        std::ofstream junk(path, std::ios::binary);
        junk << "this is not a database, it is a truncated mess" << std::string(5000, '\x7f');
    }
    engine::LogCapture capture;
    PrefsStore p(path);
    EXPECT_TRUE(p.persistent());
    ASSERT_TRUE(p.movedAsideTo().has_value());
    EXPECT_TRUE(fs::exists(*p.movedAsideTo())) << "the bad file is kept, not overwritten";
    EXPECT_EQ(fs::file_size(*p.movedAsideTo()), 5046u);
    EXPECT_TRUE(capture.Contains("moved aside"));
    p.SetInt("coins", 5);
    PrefsStore again(path);
    EXPECT_EQ(again.GetInt("coins"), 5);
    EXPECT_FALSE(again.movedAsideTo().has_value());
}

TEST(PrefsStoreTest, ADamagedPageIsDetectedToo) {
    pipfold::test::TempDir dir;
    std::string path = dir.File("prefs.sqlite3");
    {
        PrefsStore p(path);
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
    EXPECT_TRUE(p.movedAsideTo().has_value());
    EXPECT_TRUE(p.persistent());
    EXPECT_FALSE(p.HasKey("key1"));
}

TEST(PrefsStoreTest, AnUnopenablePathRunsInMemoryAndSaysSo) {
    pipfold::test::TempDir dir;
    std::string blocker = dir.File("file");
    std::ofstream(blocker) << "x";
    engine::LogCapture capture;
    PrefsStore p(blocker + "/prefs.sqlite3");  // parent is a file: cannot be created
    EXPECT_FALSE(p.persistent());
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
