#include "base/engine/sdl/MovieDecoder.h"

#include <dlfcn.h>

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
    // Never closed: the decoders' libraries stay for the next movie.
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

// One load per module file for the life of the process.
const Module& ModuleAt(const std::string& path) {
    static std::mutex lock;
    static std::map<std::string, Module> loaded;
    std::lock_guard guard(lock);
    auto it = loaded.find(path);
    if (it == loaded.end()) it = loaded.emplace(path, LoadModule(path)).first;
    return it->second;
}

}  // namespace

MovieDecoder::MovieDecoder(std::string modulePath) : modulePath_(std::move(modulePath)) {}

MovieDecoder::~MovieDecoder() {
    Close();
}

void MovieDecoder::Close() {
    if (movie_) ModuleAt(modulePath_).close(movie_);
    movie_ = nullptr;
}

bool MovieDecoder::Open(const std::string& path, std::string& error) {
    Close();
    const Module& module = ModuleAt(modulePath_);
    if (!module.open) {
        error = module.error;
        return false;
    }
    char why[512] = {};
    movie_ = module.open(path.c_str(), why, sizeof why);
    if (!movie_) {
        error = why;
        return false;
    }
    width_ = module.width(movie_);
    height_ = module.height(movie_);
    frameSeconds_ = module.frameSeconds(movie_);
    return true;
}

bool MovieDecoder::NextFrame(std::vector<std::uint8_t>& rgba) {
    if (!movie_) return false;
    rgba.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    return ModuleAt(modulePath_).next(movie_, rgba.data()) != 0;
}

}  // namespace engine
