#pragma once

#include <string>

namespace engine {

// Where the game keeps what outlives the process, in the XDG base directories:
// preferences and the saved game (data), the log (state), pictures and the
// browser's cache (cache).
class Paths {
  public:
    // PIPFOLD_DATA_DIR, else $XDG_DATA_HOME/pipfold, else ~/.local/share/pipfold.
    // Created on first use.
    [[nodiscard]] static std::string DataDir();
    // The log: $XDG_STATE_HOME/pipfold, else ~/.local/state/pipfold; the data folder
    // itself when one was chosen (PIPFOLD_DATA_DIR, an override), so a run of a test
    // or a tool keeps everything in its own folder. Created on first use.
    [[nodiscard]] static std::string StateDir();
    // What can be made again (the share picture, the browser's cache):
    // $XDG_CACHE_HOME/pipfold, else ~/.cache/pipfold; the data folder when one was
    // chosen. Created on first use.
    [[nodiscard]] static std::string CacheDir();
    // Moves what older versions kept in the data folder (the log, the share picture,
    // the browser's cache) to the state and cache folders, once: a file whose new
    // place is taken stays where it is. Nothing moves when the folders are one.
    static void MoveToBaseDirectories();
    // Tests and tools point the game at a folder of their own.
    static void SetDataDirOverride(const std::string& dir);
    static void ClearDataDirOverride();
    // Folder of the game's assets (Lang/English.txt, …): PIPFOLD_ASSETS_DIR, else
    // `assets` beside the program (a build tree, copied or moved), else ../share/pipfold
    // from it (an install: /usr/games -> /usr/share/pipfold), else the fallback a test
    // program sets (the source tree's folder; an installed program has none).
    [[nodiscard]] static std::string AssetsDir();
    static void SetFallbackAssetsDir(const std::string& dir);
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
