#pragma once

namespace engine {

// Size of the screen the game draws on, in pixels.
class Screen {
  public:
    [[nodiscard]] static int width();
    [[nodiscard]] static int height();
};

}  // namespace engine
