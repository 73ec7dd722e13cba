#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where the game window opens: the largest portrait (9:16) window that fits the
// screen's usable area, or where the player last left it.
struct WindowRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

class WindowPlacement {
  public:
    // Room kept for the title bar and frame the window manager adds around the window.
    static constexpr int kFrameTop = 40;
    static constexpr int kFrameSide = 8;

    // The largest 9:16 window that fits inside `usable` with its frame, centred there.
    [[nodiscard]] static WindowRect Fit(const WindowRect& usable);

    // The saved rectangle, when it is readable, its top edge lies on one of the screens'
    // `usable` areas (so the title bar can still be grabbed) and that area holds it whole.
    [[nodiscard]] static std::optional<WindowRect> Restore(const std::string& path,
                                                           const std::vector<WindowRect>& usable);
    static bool Save(const std::string& path, const WindowRect& rect);
};

}  // namespace engine
