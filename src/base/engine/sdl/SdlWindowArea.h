#pragma once

#include <optional>

namespace engine {

class Backend;

// Where the game's window is on the screen, in pixels, with its X11 handle
// (0 on another video driver), so an outside window can be kept over it.
struct NativeWindowArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    unsigned long x11Window = 0;
};

// Nothing for a backend without a window.
[[nodiscard]] std::optional<NativeWindowArea> SdlWindowArea(Backend& backend);

}  // namespace engine
