#pragma once

struct SDL_Window;

namespace engine {

// Whether a window manager looks after `window`. Desktop full screen is a request
// to the window manager; on a bare X server nobody carries it out and the window
// keeps its size while SDL believes it covers the screen.
class WindowManagerCheck {
  public:
    [[nodiscard]] static bool Present(SDL_Window* window);
    // Whether OpenGL in `window` would be drawn by the CPU: an X server without
    // direct rendering (DRI2 or DRI3), such as Xvfb. There SDL's own software
    // renderer draws the same frames and spares loading the GL rasteriser (LLVM,
    // some 60 MB).
    [[nodiscard]] static bool GlDrawsInSoftware(SDL_Window* window);
};

}  // namespace engine
