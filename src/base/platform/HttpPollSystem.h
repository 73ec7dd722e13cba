#pragma once

#include "base/engine/FrameSystem.h"

namespace platform {

// Polls the HTTP client once per frame, between the task phase and LateUpdate,
// so completions run on the main thread inside the frame. Senders call Ensure.
class HttpPollSystem : public engine::FrameSystem {
  public:
    [[nodiscard]] engine::FramePhase phase() const override { return engine::FramePhase::Network; }
    void Tick(float deltaTime, float unscaledDeltaTime) override;
    // Creates the system on the running engine (once); nothing without one.
    static void Ensure();
};

}  // namespace platform
