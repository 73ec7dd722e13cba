#pragma once

#include <SDL.h>

#include "engine/KeyCode.h"

namespace engine {

// SDL key codes to the engine's (None for keys the game does not know).
class SdlKeys {
  public:
    [[nodiscard]] static KeyCode FromSdl(SDL_Keycode key);
};

}  // namespace engine
