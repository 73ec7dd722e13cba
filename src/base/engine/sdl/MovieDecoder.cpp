#include "base/engine/sdl/MovieDecoder.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include "base/engine/Paths.h"
#include "base/engine/sdl/movie/MovieModule.h"

namespace engine {
namespace {

struct Module {
    decltype(&pipfold_movie_open) open = nullptr;
    decltype(&pipfold_movie_width) width = nullptr;
    decltype(&pipfold_movie_height) height = nullptr;
    decltype(&pipfold_movie_frame_seconds) frameSeconds = nullptr;
    decltype(&pipfold_movie_next) next = nullptr;
    decltype(&pipfold_movie_close) close = nullptr;
    std::string error;
};

template <class F>
bool Find(void* handle, const char* name, F& into) {
    into = reinterpret_cast<F>(dlsym(handle, name));
    return into != nullptr;
}

Module LoadModule(const std::string& explicitPath) {
    Module m;
    std::string path =
        explicitPath.empty() ? Paths::ModulePath(MovieDecoder::kModuleName) : explicitPath;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    std::string why;
    if (!handle) {
        const char* e = dlerror();
        why = e ? e : path;
    }
    if (!handle) {
        m.error = "the movie player cannot be loaded: " + why;
        return m;
    }
    // Never closed: the decoding process ends with its movie.
    if (!Find(handle, "pipfold_movie_open", m.open) ||
        !Find(handle, "pipfold_movie_width", m.width) ||
        !Find(handle, "pipfold_movie_height", m.height) ||
        !Find(handle, "pipfold_movie_frame_seconds", m.frameSeconds) ||
        !Find(handle, "pipfold_movie_next", m.next) ||
        !Find(handle, "pipfold_movie_close", m.close)) {
        m = Module{};
        m.error = "the movie player module has no entry point";
    }
    return m;
}

// One load per module file in the decoding process.
const Module& ModuleAt(const std::string& path) {
    static std::mutex lock;
    static std::map<std::string, Module> loaded;
    std::lock_guard guard(lock);
    auto it = loaded.find(path);
    if (it == loaded.end()) it = loaded.emplace(path, LoadModule(path)).first;
    return it->second;
}

// What the decoding process tells first: the movie's size and pace, or why it cannot play.
struct Header {
    int width = 0;
    int height = 0;
    double frameSeconds = 0;
    char error[512] = {};
};

// Waits for `fd` to be readable for at most `ms`; false on time-out or error.
bool Readable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    int rc = 0;
    do {
        rc = poll(&p, 1, ms);
    } while (rc < 0 && errno == EINTR);
    return rc > 0;
}

// Reads exactly `n` bytes, each wait at most `ms`; false at the end, on an error or a time-out.
bool ReadAll(int fd, void* into, size_t n, int ms) {
    auto* at = static_cast<std::uint8_t*>(into);
    while (n > 0) {
        if (!Readable(fd, ms)) return false;
        ssize_t got = read(fd, at, n);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        at += got;
        n -= static_cast<size_t>(got);
    }
    return true;
}

bool WriteAll(int fd, const void* from, size_t n) {
    const auto* at = static_cast<const std::uint8_t*>(from);
    while (n > 0) {
        ssize_t put = write(fd, at, n);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        at += put;
        n -= static_cast<size_t>(put);
    }
    return true;
}

// The decoding process: loads the module, tells the header, then sends every
// picture until the movie ends or the game stops reading.
[[noreturn]] void Decode(const std::string& modulePath, const std::string& path, int out) {
    Header h;
    const Module& module = ModuleAt(modulePath);
    PipfoldMovie* movie = nullptr;
    if (!module.open) {
        std::snprintf(h.error, sizeof h.error, "%s", module.error.c_str());
    } else {
        movie = module.open(path.c_str(), h.error, sizeof h.error);
    }
    if (movie) {
        h.width = module.width(movie);
        h.height = module.height(movie);
        h.frameSeconds = module.frameSeconds(movie);
    }
    if (!WriteAll(out, &h, sizeof h) || !movie) _exit(0);
    std::vector<std::uint8_t> rgba(static_cast<size_t>(h.width) * static_cast<size_t>(h.height) *
                                   4);
    while (module.next(movie, rgba.data()) != 0 && WriteAll(out, rgba.data(), rgba.size())) {
    }
    _exit(0);
}

// Long enough for the libraries to load on a slow machine; a decoder that
// says nothing for this long is stuck, and the movie is skipped.
constexpr int kHeaderWaitMs = 5000;
constexpr int kFrameWaitMs = 2000;

}  // namespace

MovieDecoder::MovieDecoder(std::string modulePath) : modulePath_(std::move(modulePath)) {}

MovieDecoder::~MovieDecoder() {
    Close();
}

void MovieDecoder::Close() {
    if (from_ >= 0) close(from_);
    from_ = -1;
    if (child_ > 0) {
        kill(child_, SIGKILL);
        while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    child_ = -1;
}

bool MovieDecoder::Open(const std::string& path, std::string& error) {
    Close();
    // FFmpeg and all it pulls in are loaded by a process of their own, which
    // ends with the movie: once the logo has played, none of it stays mapped
    // in the game (a library that cannot be unloaded would).
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        error = std::string("the movie player cannot start: ") + std::strerror(errno);
        return false;
    }
    const std::string module =
        modulePath_.empty() ? Paths::ModulePath(MovieDecoder::kModuleName) : modulePath_;
    pid_t pid = fork();
    if (pid == 0) {
        // Only the pipe: a lock on the data folder or the display's connection
        // must not outlive the game in a decoder still starting up.
        const int out = 3;
        if (pipeFds[1] != out && dup2(pipeFds[1], out) != out) _exit(1);
        close_range(out + 1, ~0U, 0);
        signal(SIGPIPE, SIG_DFL);
        Decode(module, path, out);
    }
    close(pipeFds[1]);
    if (pid < 0) {
        close(pipeFds[0]);
        error = std::string("the movie player cannot start: ") + std::strerror(errno);
        return false;
    }
    child_ = pid;
    from_ = pipeFds[0];
    Header h;
    if (!ReadAll(from_, &h, sizeof h, kHeaderWaitMs)) {
        Close();
        error = "the movie player stopped before it could say anything";
        return false;
    }
    h.error[sizeof h.error - 1] = '\0';
    if (h.width <= 0 || h.height <= 0) {
        Close();
        error = h.error[0] ? h.error : "the movie has no picture";
        return false;
    }
    width_ = h.width;
    height_ = h.height;
    frameSeconds_ = h.frameSeconds;
    return true;
}

bool MovieDecoder::NextFrame(std::vector<std::uint8_t>& rgba) {
    if (from_ < 0) return false;
    rgba.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    if (ReadAll(from_, rgba.data(), rgba.size(), kFrameWaitMs)) return true;
    Close();
    return false;
}

}  // namespace engine
