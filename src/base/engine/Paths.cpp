/*
 * Works out where the program keeps its data, state and cache, and where its assets and modules
 * lie. A folder chosen by override or environment takes the place of all three user folders;
 * otherwise each follows its XDG variable or a default under the home folder.
 * MoveToBaseDirectories carries files from the data folder over to the other two. Asset and module
 * lookups start from the folder of the running executable.
 */
#include "base/engine/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/engine/Log.h"

namespace engine {
namespace {

std::string& Override() {
    static std::string dir;
    return dir;
}

std::string& FallbackAssets() {
    static std::string dir;
    return dir;
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The data folder a test or a tool chose, if any.
std::string ChosenDataDir() {
    // The override set in code wins over the environment; an empty override counts as none.
    std::string dir = Override();
    return dir.empty() ? Env("PIPFOLD_DATA_DIR") : dir;
}

// $VARIABLE/pipfold, else ~/FALLBACK/pipfold. The XDG base directories
// ignore a relative value.
std::string BaseDir(const char* variable, const char* fallback) {
    std::string base = Env(variable);
    // With HOME set to /home/u and the variable unset, ".cache" gives /home/u/.cache/pipfold.
    // Without HOME the path starts at the current folder.
    if (base.empty() || base.front() != '/') {
        std::string home = Env("HOME");
        base = (home.empty() ? std::string(".") : home) + "/" + fallback;
    }
    return base + "/pipfold";
}

std::string Created(const std::string& dir, const char* what) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A failure is only logged. The path is returned all the same, so callers can't take it as
    // proof that the folder exists.
    if (ec)
        Log::Warning(
            std::string("cannot create ") + what + " directory " + dir + ": " + ec.message(),
            LogAudience::Player);
    return dir;
}

// Moves `from` to `to` unless `to` is taken; across file systems by copy, then removal.
void MoveOnce(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link still counts as present, both as
    // a source and as a taken target.
    if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) return;
    if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) {
        Log::Info("paths: " + from.string() + " stays: " + to.string() + " exists");
        return;
    }
    std::filesystem::create_directories(to.parent_path(), ec);
    // A rename can't cross file systems; any failure of it leads to the copy below.
    std::filesystem::rename(from, to, ec);
    if (ec) {
        ec.clear();
        std::filesystem::copy(from, to, std::filesystem::copy_options::recursive, ec);
        if (ec) {
            // Half a copy is removed again; the original stays whole.
            std::error_code ignored;
            std::filesystem::remove_all(to, ignored);
            Log::Warning("paths: cannot move " + from.string() + " to " + to.string() + ": " +
                         ec.message());
            return;
        }
        std::filesystem::remove_all(from, ec);
    }
    Log::Info("paths: moved " + from.string() + " to " + to.string());
}

}  // namespace

std::string Paths::DataDir() {
    std::string dir = ChosenDataDir();
    if (dir.empty()) dir = BaseDir("XDG_DATA_HOME", ".local/share");
    return Created(dir, "data");
}

std::string Paths::StateDir() {
    // Sends state, and likewise cache, into the chosen folder, so a test or tool finds everything
    // in one place.
    if (!ChosenDataDir().empty()) return DataDir();
    return Created(BaseDir("XDG_STATE_HOME", ".local/state"), "state");
}

std::string Paths::CacheDir() {
    if (!ChosenDataDir().empty()) return DataDir();
    return Created(BaseDir("XDG_CACHE_HOME", ".cache"), "cache");
}

void Paths::MoveToBaseDirectories() {
    const std::filesystem::path data = DataDir();
    const std::filesystem::path state = StateDir();
    const std::filesystem::path cache = CacheDir();
    std::error_code ec;
    // With a chosen data folder all three are the same, and there is nothing to move. If the
    // comparison itself fails it yields false and the moves are tried. Running this again is
    // harmless, as MoveOnce skips missing sources and taken targets.
    if (std::filesystem::equivalent(data, state, ec) ||
        std::filesystem::equivalent(data, cache, ec))
        return;
    for (const char* name : {"pipfold.log", "pipfold.log.1"}) MoveOnce(data / name, state / name);
    MoveOnce(data / "share.png", cache / "share.png");
    MoveOnce(data / "webview" / "cache", cache / "webview");
}

void Paths::SetFallbackAssetsDir(const std::string& dir) {
    FallbackAssets() = dir;
}

void Paths::SetDataDirOverride(const std::string& dir) {
    Override() = dir;
}
void Paths::ClearDataDirOverride() {
    Override().clear();
}

std::string Paths::ProgramDir() {
    std::error_code ec;
    // The link is provided by Linux; where it can't be read, the current folder stands in.
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) return ".";
    return self.parent_path().string();
}

std::string Paths::FindBesideProgram(const std::string& besideName, const std::string& sharedName) {
    std::string dir = ProgramDir();
    std::error_code ec;
    // The name beside the program is tried first, then the shared one, so a build folder wins over
    // an installed copy. With neither there, the result is empty.
    for (std::string path : {dir + "/" + besideName, dir + "/../share/pipfold/" + sharedName}) {
        if (std::filesystem::exists(path, ec))
            return std::filesystem::weakly_canonical(path, ec).string();
    }
    return {};
}

std::string Paths::ModulePath(const std::string& name) {
    std::string dir = ProgramDir();
    std::string beside = dir + "/" + name;
    std::string installed = dir + "/../lib/games/pipfold/" + name;
    std::error_code ec;
    // The installed path is used only if it exists and the one beside does not. With neither, the
    // path beside is returned, so the result may name a file that isn't there.
    if (!std::filesystem::exists(beside, ec) && std::filesystem::exists(installed, ec))
        return installed;
    return beside;
}

// The environment variable is read on each call and used unchecked. The other answer is fixed by
// the first call that gets past it, so SetFallbackAssetsDir has to run before then to have an
// effect.
std::string Paths::AssetsDir() {
    std::string dir = Env("PIPFOLD_ASSETS_DIR");
    if (!dir.empty()) return dir;
    // Looked up once: the program does not move while it runs.
    static const std::string found = [] {
        std::string installed = FindBesideProgram("assets", "assets");
        if (!installed.empty()) return installed;
        // A path that names where the assets were looked for, never the current folder.
        return FallbackAssets().empty() ? ProgramDir() + "/assets" : FallbackAssets();
    }();
    return found;
}

}  // namespace engine
