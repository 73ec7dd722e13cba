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
    // Folder of the game's assets (Lang/English.txt, …): PIPFOLD_ASSETS_DIR, else the
    // assets folder of the source tree the binary was built from.
    [[nodiscard]] static std::string AssetsDir();
};

}  // namespace engine
