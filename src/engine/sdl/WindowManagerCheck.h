#pragma once

struct SDL_Window;

namespace engine {

// Whether a window manager looks after `window`. Desktop full screen is a request
// to the window manager; on a bare X server nobody carries it out and the window
// keeps its size while SDL believes it covers the screen.
class WindowManagerCheck {
  public:
    [[nodiscard]] static bool Present(SDL_Window* window);
};

}  // namespace engine
