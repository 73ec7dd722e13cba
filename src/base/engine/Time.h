#pragma once

namespace engine {

// The engine's clocks, sampled once per frame so every component and task of
// a frame sees the same time.
class Time {
  public:
    // Game seconds of the current frame (scaled; capped at a third of a second).
    [[nodiscard]] static float deltaTime();
    [[nodiscard]] static float unscaledDeltaTime();
    // Game seconds since start, scaled by the time scale.
    [[nodiscard]] static float time();
    [[nodiscard]] static float unscaledTime();
    // Real seconds since the engine started, whatever the time scale.
    [[nodiscard]] static float realtimeSinceStartup();
    [[nodiscard]] static float timeScale();
    static void SetTimeScale(float scale);
    [[nodiscard]] static int frameCount();

    // Target frames per second for the backend's pacing (-1: as fast as the display allows).
    [[nodiscard]] static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
