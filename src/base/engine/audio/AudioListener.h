#pragma once

namespace engine {

// The master volume every sound is played at (0 mutes the game).
class AudioListener {
  public:
    [[nodiscard]] static float volume();
    // Clamped to 0..1.
    static void SetVolume(float volume);
};

}  // namespace engine
