#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Who a line is written for. Most lines help whoever reads the log file after
// the fact; a few tell the player at the console what went wrong and what to do.
enum class LogAudience { Diagnostic, Player };

// Which lines standard error shows. The tools show every line; the game shows
// only warnings and errors written for the player unless started --verbose.
enum class ConsoleLines { Every, ForThePlayer };

// The engine log: every line goes to the log file in the data directory and, as
// the console setting allows, to standard error; tests can listen in to check
// the lines a component writes.
class Log {
  public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message, LogAudience audience = LogAudience::Diagnostic);
    static void Error(std::string_view message, LogAudience audience = LogAudience::Diagnostic);
    // The message without its rich-text colour and size tags, as the log file
    // and the console write it; listeners hear it as it was written.
    [[nodiscard]] static std::string Plain(std::string_view message);
    static void Write(LogLevel level, std::string_view message,
                      LogAudience audience = LogAudience::Diagnostic);

    static void SetConsoleLines(ConsoleLines lines);
    [[nodiscard]] static bool ShowsOnConsole(ConsoleLines lines, LogLevel level,
                                             LogAudience audience);

    // Opens (appending) the log file; until then lines go to standard error only.
    // With a cap, a file that reaches maxBytes is kept as PATH.1 (replacing the one
    // before) and a new one begun, so the two together stay near twice the cap.
    static void OpenFile(const std::string& path, long long maxBytes = 0);
    static void CloseFile();
    // Standard error output can be silenced (tests, the simulator); the file and listeners stay.
    static void SetEchoToStderr(bool on);

    using Listener = std::function<void(LogLevel, std::string_view)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

// Collects every log line written while it lives.
class LogCapture {
  public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A copy: the HTTP client, the audio and an embedded server log from threads
    // of their own while the capture is read.
    [[nodiscard]] std::vector<Line> lines() const;
    [[nodiscard]] bool Contains(std::string_view fragment) const;
    [[nodiscard]] int Count(std::string_view fragment) const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int id_;
};

}  // namespace engine
