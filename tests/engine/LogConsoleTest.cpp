#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "base/engine/Log.h"
#include "support/TempDir.h"

namespace {

using engine::ConsoleLines;
using engine::Log;
using engine::LogAudience;
using engine::LogLevel;

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// What standard error received while `write` ran.
template <class F>
std::string Stderr(const std::string& path, F write) {
    // Flushed before the switch, so that text from earlier does not land in the new file.
    std::fflush(stderr);
    // A second descriptor for the real standard error, needed to put it back afterwards.
    int saved = dup(2);
    std::FILE* to = std::fopen(path.c_str(), "w");
    dup2(fileno(to), 2);
    write();
    // Flushed again while still redirected, or late text would miss the file.
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::fclose(to);
    return Read(path);
}

// The game's console shows what the player can act on; the file keeps every line.
TEST(LogConsole, TheGameShowsOnlyThePlayersWarningsAndErrorsTheFileKeepsAll) {
    struct Case {
        ConsoleLines console;
        LogLevel level;
        LogAudience audience;
        bool shown;
    };
    const Case cases[] = {
        {ConsoleLines::ForThePlayer, LogLevel::Info, LogAudience::Diagnostic, false},
        {ConsoleLines::ForThePlayer, LogLevel::Warning, LogAudience::Diagnostic, false},
        {ConsoleLines::ForThePlayer, LogLevel::Error, LogAudience::Diagnostic, false},
        {ConsoleLines::ForThePlayer, LogLevel::Info, LogAudience::Player, false},
        {ConsoleLines::ForThePlayer, LogLevel::Warning, LogAudience::Player, true},
        {ConsoleLines::ForThePlayer, LogLevel::Error, LogAudience::Player, true},
        {ConsoleLines::Every, LogLevel::Info, LogAudience::Diagnostic, true},
        {ConsoleLines::Every, LogLevel::Error, LogAudience::Diagnostic, true},
        {ConsoleLines::Every, LogLevel::Warning, LogAudience::Player, true},
    };
    pipfold::test::TempDir dir;
    const std::string file = dir.File("pipfold.log");
    Log::OpenFile(file);
    int n = 0;
    for (const Case& c : cases) {
        // The number ties a line to its case. With nine cases it stays one digit long, so no text
        // is the beginning of another.
        const std::string text = "console case " + std::to_string(++n);
        SCOPED_TRACE(text);
        EXPECT_EQ(Log::ShowsOnConsole(c.console, c.level, c.audience), c.shown);
        std::string console = Stderr(dir.File("stderr"), [&] {
            Log::SetConsoleLines(c.console);
            Log::Write(c.level, text, c.audience);
            Log::SetConsoleLines(ConsoleLines::Every);
        });
        EXPECT_EQ(console.find(text) != std::string::npos, c.shown) << console;
        EXPECT_NE(Read(file).find(text), std::string::npos) << "the file has every line";
    }
    Log::CloseFile();
}

// The file and the console are read by people: the colour markup of the
// payment lines goes, what only looks like a tag stays, listeners hear all.
TEST(LogConsole, TheFileAndTheConsoleGetPlainTextListenersTheLineAsWritten) {
    struct Case {
        const char* written;
        const char* plain;
    };
    const Case cases[] = {
        {"<color=orange>ConfirmResult: status=2</color>", "ConfirmResult: status=2"},
        {"<color=#00FFDFFF>Failed</color> <size=36>a</size> <b>b</b><i>c</i>", "Failed a bc"},
        {"1 < 2 and <html> and a<b", "1 < 2 and <html> and a<b"},
        {"<color=yellow>ShowNotification = <color=#00FFDFFF>x</color></color>",
         "ShowNotification = x"},
    };
    pipfold::test::TempDir dir;
    const std::string file = dir.File("pipfold.log");
    Log::OpenFile(file);
    std::string heard;
    const int id = Log::AddListener([&](LogLevel, std::string_view line) { heard = line; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(Log::Plain(c.written), c.plain);
        std::string console = Stderr(dir.File("stderr"), [&] { Log::Info(c.written); });
        EXPECT_NE(console.find(std::string("] ") + c.plain + "\n"), std::string::npos) << console;
        EXPECT_NE(Read(file).find(std::string("] ") + c.plain + "\n"), std::string::npos);
        EXPECT_EQ(heard, c.written);
    }
    Log::RemoveListener(id);
    Log::CloseFile();
}

}  // namespace

namespace {

// The HTTP client, the audio and an embedded server log from threads of their
// own while a test or a drive run reads what it caught.
TEST(LogCapture, KeepsEveryLineLoggedFromSeveralThreadsWhileItIsRead) {
    // Keeps the 40000 lines off standard error.
    Log::SetEchoToStderr(false);
    engine::LogCapture capture;
    constexpr int kLines = 20000;
    auto writer = [] {
        for (int i = 0; i < kLines; ++i) Log::Info("from a thread");
    };
    std::thread a(writer);
    std::thread b(writer);
    // The counts depend on timing and are thrown away. What matters is that reading overlaps with
    // writing.
    for (int i = 0; i < 20; ++i) (void)capture.Count("from a thread");
    // Both writers must be done before the final count can be exact.
    a.join();
    b.join();
    Log::SetEchoToStderr(true);
    EXPECT_EQ(capture.Count("from a thread"), 2 * kLines);
    EXPECT_EQ(capture.lines().size(), static_cast<size_t>(2 * kLines));
}

}  // namespace

namespace {

// A capped log keeps the newest lines in the file and the ones before in
// FILE.1, never more than one older file, and a start over the cap begins afresh.
TEST(LogFile, ACappedLogRotatesIntoOneOlderFile) {
    pipfold::test::TempDir dir;
    const std::string file = dir.File("pipfold.log");
    std::ofstream(file) << std::string(5000, 'x') << "\nfrom the last run\n";
    Log::SetEchoToStderr(false);
    Log::OpenFile(file, 4096);
    EXPECT_NE(Read(file + ".1").find("from the last run"), std::string::npos)
        << "a file over the cap at start is kept as the older one";
    for (int i = 0; i < 200; ++i) Log::Info("rotation line " + std::to_string(i));
    Log::CloseFile();
    Log::SetEchoToStderr(true);
    const std::string newest = Read(file);
    const std::string older = Read(file + ".1");
    EXPECT_NE(newest.find("rotation line 199"), std::string::npos);
    EXPECT_EQ(older.find("from the last run"), std::string::npos) << "only one older file";
    EXPECT_NE(older.find("rotation line"), std::string::npos);
    EXPECT_LE(newest.size(), 4096u + 200u);
    EXPECT_LE(older.size(), 4096u + 200u);
    EXPECT_FALSE(std::ifstream(file + ".2").good());
}

}  // namespace
