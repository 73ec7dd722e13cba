#pragma once

#include <optional>
#include <string>

#include "base/engine/sdl/WindowPlacement.h"

namespace engine {

// Keeps the window's place in its file once the player has stopped moving or
// resizing it, not only on a clean close: a game that is killed later still
// opens where it was left. A drag sends a stream of moves; the file is written
// once, when they have settled.
class PlacementKeeper {
  public:
    static constexpr double kSettleSeconds = 0.5;

    // `kept` is what the file holds already (the place restored at start), if anything.
    PlacementKeeper(std::string path, std::optional<WindowRect> kept);

    // The window moved or changed size at time `now` (seconds).
    void Changed(double now);
    // True once per burst of changes, when the last one is `settleSeconds` old.
    [[nodiscard]] bool Due(double now);
    // Writes `rect` unless the file holds it already.
    void Keep(const WindowRect& rect);

    double settleSeconds = kSettleSeconds;

  private:
    std::string path_;
    std::optional<WindowRect> kept_;
    std::optional<double> changedAt_;
};

}  // namespace engine
