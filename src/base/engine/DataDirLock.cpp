#include "base/engine/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace engine {
namespace {

// The holder writes its process id into the file; a refused start names it.
std::string HolderPid(int fd) {
    char buf[32] = {};
    ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return {};
    std::string_view text(buf, static_cast<size_t>(n));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
    return std::string(text);
}

}  // namespace

DataDirLock::DataDirLock(std::string dir) : dir_(std::move(dir)) {
    std::string path = dir_ + "/" + kFileName;
    // Close-on-exec: a browser or helper the game starts must not inherit the
    // lock and keep the folder locked after the game is gone.
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        reason_ = "cannot create the lock file " + path + ": " + std::strerror(errno);
        return;
    }
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        if (err == EWOULDBLOCK) {
            state_ = State::HeldByAnother;
            std::string pid = HolderPid(fd_);
            reason_ = "another Pipfold is already running on " + dir_ +
                      (pid.empty() ? std::string() : " (process " + pid + ")");
        } else {
            reason_ = "cannot lock " + path + ": " + std::strerror(err);
        }
        close(fd_);
        fd_ = -1;
        return;
    }
    state_ = State::Held;
    // The pid only lets a refused start name the holder; the lock stands without it.
    std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd_, 0) == 0) (void)!pwrite(fd_, pid.data(), pid.size(), 0);
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) close(fd_);
}

}  // namespace engine
