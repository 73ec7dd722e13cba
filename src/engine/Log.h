#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine log: every line goes to standard error and to the log file in the
// data directory; tests can listen in to check the lines a component writes.
class Log {
  public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Opens (appending) the log file; until then lines go to standard error only.
    static void OpenFile(const std::string& path);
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

    [[nodiscard]] const std::vector<Line>& lines() const { return lines_; }
    [[nodiscard]] bool Contains(std::string_view fragment) const;
    [[nodiscard]] int Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

  private:
    std::vector<Line> lines_;
    int id_;
};

}  // namespace engine
