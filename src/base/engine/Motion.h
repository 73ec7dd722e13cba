#pragma once

namespace engine {

// Whether the player asked for less motion on screen. Animations that are only
// decoration consult it; the timing of play never does.
class Motion {
  public:
    [[nodiscard]] static bool Reduced();
    static void SetReduced(bool reduced);
};

}  // namespace engine
