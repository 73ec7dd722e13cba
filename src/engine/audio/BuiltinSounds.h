#pragma once

namespace engine {

class SoundLibrary;

// The game's sounds, synthesised: "button", "UIButton", "explosion",
// "gameover", "gamestart", "merge", "mSpawn", "wrongDrop", "delete", "born",
// "rotataion", "hammer".
class BuiltinSounds {
  public:
    static void RegisterAll(SoundLibrary& library);
};

}  // namespace engine
