/*
 * Writes each log message to standard error and to a size-capped file, then passes it to the
 * registered listeners. All settings, the open file and the listener table sit in one shared
 * LogState guarded by its mutex. Info, Warning and Error lead to Write, which strips the tags for
 * the two outputs but gives listeners the raw text. LogCapture is such a listener: it registers on
 * construction, stores lines under a mutex of its own, and unregisters on destruction.
 */
#include "base/engine/Log.h"

#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>
#include <string>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;  // the HTTP and audio threads of the backends may log too
    std::FILE* file = nullptr;
    std::string path;
    long long limit = 0;  // bytes; 0: no cap
    long long written = 0;
    bool echo = true;
    ConsoleLines console = ConsoleLines::Every;
    int nextId = 1;
    std::map<int, Log::Listener> listeners;
};

LogState& State() {
    // Built on first use, so logging works even from the initialisers of other static objects.
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

// Closes the file, keeps it as PATH.1 (the one before goes) and starts afresh.
void Rotate(LogState& s) {
    // The caller must hold the mutex. The file is closed before the rename, and the reopened path
    // is then a new, empty file, which is why the count restarts at zero.
    if (s.file) std::fclose(s.file);
    std::rename(s.path.c_str(), (s.path + ".1").c_str());
    s.file = std::fopen(s.path.c_str(), "a");
    s.written = 0;
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message, LogAudience audience) {
    Write(LogLevel::Warning, message, audience);
}
void Log::Error(std::string_view message, LogAudience audience) {
    Write(LogLevel::Error, message, audience);
}

bool Log::ShowsOnConsole(ConsoleLines lines, LogLevel level, LogAudience audience) {
    if (lines == ConsoleLines::Every) return true;
    // With ForThePlayer, an Info line stays hidden whatever its audience.
    return level != LogLevel::Info && audience == LogAudience::Player;
}

void Log::SetConsoleLines(ConsoleLines lines) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.console = lines;
}

// Drops only the listed tags, opening or closing, with or without a value:
// "<color=red>Paid</color>" becomes "Paid". Any other "<" is copied as one character and the scan
// goes on right behind it, so "a < b <b>c</b>" becomes "a < b c".
std::string Log::Plain(std::string_view message) {
    // The rich-text tags the payment and server lines are coloured with.
    static constexpr std::string_view kTags[] = {"color", "size", "b", "i"};
    std::string out;
    out.reserve(message.size());
    std::size_t i = 0;
    while (i < message.size()) {
        if (message[i] == '<') {
            const std::size_t close = message.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = message.substr(i + 1, close - i - 1);
                if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
                // Cuts at the first "=", so "color=red" is compared as "color"; without one, find
                // gives npos and the whole tag stays.
                tag = tag.substr(0, tag.find('='));
                bool known = false;
                for (std::string_view t : kTags) known = known || tag == t;
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        out.push_back(message[i++]);
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view raw, LogAudience audience) {
    auto& s = State();
    std::map<int, Listener> listeners;
    // The file and the console are read by people: plain text.
    const std::string plain = Plain(raw);
    std::string_view message = plain;
    {
        std::lock_guard lock(s.mutex);
        if (s.echo && ShowsOnConsole(s.console, level, audience)) {
            // A string_view need not end in a zero byte, so the length is passed as the precision.
            std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                         message.data());
        }
        if (s.file) {
            std::time_t now = std::time(nullptr);
            std::tm tm{};
            localtime_r(&now, &tm);
            char stamp[32];
            std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
            const int n = std::fprintf(s.file, "%s [%s] %.*s\n", stamp, LevelName(level),
                                       static_cast<int>(message.size()), message.data());
            // Flushed line by line, so a crash later does not lose what was logged before it.
            std::fflush(s.file);
            if (n > 0) s.written += n;
            // Checked after the write, so a line is never split between files and the file may
            // pass the cap by part of a line.
            if (s.limit > 0 && s.written >= s.limit) Rotate(s);
        }
        // Copied so that the listeners run after the lock is released. A listener may then log, or
        // add and remove listeners, without deadlocking on this mutex, which is not recursive.
        listeners = s.listeners;
    }
    for (auto& [id, listener] : listeners) listener(level, raw);
}

void Log::OpenFile(const std::string& path, long long maxBytes) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.path = path;
    s.limit = maxBytes;
    s.file = std::fopen(path.c_str(), "a");
    if (!s.file) {
        std::fprintf(stderr, "[warning] cannot open log file %s\n", path.c_str());
        return;
    }
    std::fseek(s.file, 0, SEEK_END);
    // What an earlier run left in the file counts towards the cap, and a file already full is
    // rotated at once.
    s.written = std::ftell(s.file);
    if (s.limit > 0 && s.written >= s.limit) Rotate(s);
}

void Log::CloseFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::SetEchoToStderr(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

int Log::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids only count up, so a removed listener's id is not handed out again.
    int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

LogCapture::LogCapture()
    : id_(Log::AddListener([this](LogLevel level, std::string_view text) {
          std::lock_guard lock(mutex_);
          lines_.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() {
    // The listener holds a pointer to this object, so it has to be unregistered before the members
    // go.
    Log::RemoveListener(id_);
}

std::vector<LogCapture::Line> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

// Counts matching lines, not matches: a line holding the fragment twice adds one. An empty
// fragment matches every line.
int LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
