#pragma once

namespace engine {
class SoundLibrary;
}  // namespace engine

namespace pipfold {

// The game's sounds, synthesised: "button", "UIButton", "explosion",
// "gameover", "gamestart", "merge", "mSpawn", "wrongDrop", "delete", "born",
// "rotataion", "hammer".
class GameSounds {
  public:
    static void RegisterAll(engine::SoundLibrary& library);
    // Into the process's library, once.
    static void Register();
};

}  // namespace pipfold
