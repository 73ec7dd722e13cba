/*
 * Works out where the game reads and writes files from environment variables, the program's own
 * location and a build-time fallback. The data folder is worked out again at each DataDir call, so
 * an override takes effect at once, while the search for the assets folder runs once and is
 * remembered. FindBesideProgram and ModulePath both start from ProgramDir and try the build layout
 * before the installed one.
 */
#include "engine/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"

#ifndef PIPFOLD_SOURCE_ASSETS_DIR
// A relative path, so this fallback depends on the working directory.
#define PIPFOLD_SOURCE_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {

std::string& Override() {
    static std::string dir;
    return dir;
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    // An unset variable and an empty one look the same to callers, and both move on to the next
    // choice.
    return v ? std::string(v) : std::string();
}

}  // namespace

std::string Paths::DataDir() {
    std::string dir = Override();
    if (dir.empty()) dir = Env("PIPFOLD_DATA_DIR");
    if (dir.empty()) {
        std::string xdg = Env("XDG_DATA_HOME");
        if (!xdg.empty()) {
            dir = xdg + "/pipfold";
        } else {
            std::string home = Env("HOME");
            // HOME=/home/user gives /home/user/.local/share/pipfold; without HOME the path starts
            // at the working directory.
            dir = (home.empty() ? std::string(".") : home) + "/.local/share/pipfold";
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // An existing folder is no error. After a failure the path is still returned, so opening a
    // file in it is what fails next.
    if (ec)
        Log::Warning("cannot create data directory " + dir + ": " + ec.message(),
                     LogAudience::Player);
    return dir;
}

void Paths::SetDataDirOverride(const std::string& dir) {
    Override() = dir;
}
void Paths::ClearDataDirOverride() {
    Override().clear();
}

std::string Paths::ProgramDir() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) return ".";
    return self.parent_path().string();
}

std::string Paths::FindBesideProgram(const std::string& besideName, const std::string& sharedName) {
    std::string dir = ProgramDir();
    std::error_code ec;
    for (std::string path : {dir + "/" + besideName, dir + "/../share/pipfold/" + sharedName}) {
        // The canonical form removes the "..": /usr/games/../share/pipfold/assets becomes
        // /usr/share/pipfold/assets, with links resolved.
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
    // The installed path is chosen when it alone exists.
    if (!std::filesystem::exists(beside, ec) && std::filesystem::exists(installed, ec))
        return installed;
    return beside;
}

std::string Paths::AssetsDir() {
    std::string dir = Env("PIPFOLD_ASSETS_DIR");
    // Read at each call and not checked for existence, so it wins even after the search below has
    // been remembered.
    if (!dir.empty()) return dir;
    // Looked up once: the program does not move while it runs.
    static const std::string found = [] {
        std::string installed = FindBesideProgram("assets", "assets");
        return installed.empty() ? std::string(PIPFOLD_SOURCE_ASSETS_DIR) : installed;
    }();
    return found;
}

}  // namespace engine
