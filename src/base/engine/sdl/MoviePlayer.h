#pragma once

#include <SDL.h>

#include "base/engine/Handheld.h"

namespace engine {

// Plays a full-screen movie in the game window: the picture fitted into the
// window on the movie's background colour, until its last frame. The game
// waits meanwhile; closing the window ends the movie (and then the game).
class MoviePlayer {
  public:
    // The player the window backend gives Handheld.
    static Handheld::Player ForWindow(SDL_Renderer* renderer, bool* quit);
};

}  // namespace engine
