#pragma once

#include <string>

namespace engine {

// Where the game keeps what outlives the process: preferences, the log, pictures.
class Paths {
  public:
    // PIPFOLD_DATA_DIR, else $XDG_DATA_HOME/pipfold, else ~/.local/share/pipfold.
    // Created on first use.
    [[nodiscard]] static std::string DataDir();
    // Tests and tools point the game at a folder of their own.
    static void SetDataDirOverride(const std::string& dir);
    static void ClearDataDirOverride();
    // Folder of the game's assets (Lang/English.txt, …): PIPFOLD_ASSETS_DIR, else
    // `assets` beside the program (a build tree, copied or moved), else ../share/pipfold
    // from it (an install: /usr/games -> /usr/share/pipfold), else the source tree's
    // folder, which only the test programs, never installed, rely on.
    [[nodiscard]] static std::string AssetsDir();
    // The folder of the running program (from /proc/self/exe); "." if it cannot be told.
    [[nodiscard]] static std::string ProgramDir();
    // A module the program loads at run time: beside the program (a build tree), else
    // in ../lib/games/pipfold from it (an install). The first place when in neither.
    [[nodiscard]] static std::string ModulePath(const std::string& name);
    // `besideName` beside the program, else `sharedName` in ../share/pipfold from it (an
    // install), as a path; empty if neither exists.
    [[nodiscard]] static std::string FindBesideProgram(const std::string& besideName,
                                                       const std::string& sharedName);
};

}  // namespace engine
