#pragma once

#include "core/Event.h"

namespace pipfold {

// The game's sounds, named as the sound manager holds them.
enum class GameSound {
    button,
    explosion,
    gameover,
    gamestart,
    merge,
    mSpawn,
    wrongDrop,
    delete_,
    UIButton,
    born,
    rotataion,
    hammer,
};

// A sound the game asks for; the sound manager plays it unless muted.
struct SoundEvents {
    static inline Event<GameSound> Play;
};

}  // namespace pipfold
