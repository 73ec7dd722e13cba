#pragma once

#include <functional>
#include <vector>

#include "base/engine/FrameSystem.h"

namespace platform {

// The simulated networks' sense of time: work due after some real seconds, or
// on the next frame, run on the main thread inside the frame. Real time, so a
// paused game still gets its ad answers, as it would from a real network.
class AdClock : public engine::FrameSystem {
  public:
    [[nodiscard]] engine::FramePhase phase() const override { return engine::FramePhase::Network; }
    void Tick(float deltaTime, float unscaledDeltaTime) override;

    // Work scheduled during a tick waits for a later one. Without a running
    // engine nothing is scheduled.
    static void After(float seconds, std::function<void()> work);
    static void NextFrame(std::function<void()> work) { After(0, std::move(work)); }

  private:
    struct Due {
        float remaining;
        std::function<void()> work;
    };
    std::vector<Due> due_;
};

}  // namespace platform
