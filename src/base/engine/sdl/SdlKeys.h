#pragma once

#include <SDL.h>

#include <vector>

#include "base/engine/InputState.h"
#include "base/engine/KeyCode.h"

namespace engine {

// SDL key codes to the engine's (None for keys the game does not know).
class SdlKeys {
  public:
    [[nodiscard]] static KeyCode FromSdl(SDL_Keycode key);
    // The pointer, wheel, typing and key events of SDL as the engine's, for every
    // backend over SDL; `pointerDown` follows the left button. False for an event
    // of another kind, which the backend handles itself.
    static bool Translate(const SDL_Event& e, bool& pointerDown, std::vector<InputEvent>& out);
};

}  // namespace engine
