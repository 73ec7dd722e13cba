#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "base/engine/GamePad.h"
#include "base/engine/InputState.h"

namespace engine {

// The game controllers SDL finds, read as keys (GamePad): on the desktop
// through its controller drivers, in a browser through the page's Gamepad API,
// so the same buttons and stick play in both.
class SdlPads {
  public:
    // Starts SDL's controller subsystem; without it the game still runs on
    // keys and pointer.
    SdlPads();
    ~SdlPads();
    SdlPads(const SdlPads&) = delete;
    SdlPads& operator=(const SdlPads&) = delete;

    [[nodiscard]] bool started() const { return started_; }
    // Time passing: the arrows of a stick held over press again.
    void Tick(double seconds, std::vector<InputEvent>& out);
    // A controller's event (one coming, going, a button, the left stick) as
    // keys put in `out`; false for any other event.
    bool Translate(const SDL_Event& e, std::vector<InputEvent>& out);

    // The controller's button as the game reads it; none for the buttons it
    // leaves alone.
    [[nodiscard]] static std::optional<GamePad::Button> ButtonOf(Uint8 button);

  private:
    bool started_ = false;
    std::vector<SDL_GameController*> controllers_;
    GamePad stick_;
    float stickX_ = 0;
    float stickY_ = 0;
};

}  // namespace engine
