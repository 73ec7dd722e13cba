#pragma once

#include <string>

namespace engine {

// Keeps a second game off a data folder: two games writing one preference store
// and log would undo each other's progress. The lock is an flock on a file in
// the folder, held for the life of this object; the kernel drops it when the
// process dies in any way, so a killed game never leaves the folder locked.
class DataDirLock {
  public:
    enum class State { Held, HeldByAnother, Unavailable };

    // Tries once, without waiting.
    explicit DataDirLock(std::string dir);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    [[nodiscard]] State state() const { return state_; }
    [[nodiscard]] bool held() const { return state_ == State::Held; }
    [[nodiscard]] const std::string& dir() const { return dir_; }
    // Why the lock is not held, in words for the player; empty when it is.
    [[nodiscard]] const std::string& reason() const { return reason_; }

    static constexpr const char* kFileName = "pipfold.lock";

  private:
    std::string dir_;
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string reason_;
};

}  // namespace engine
