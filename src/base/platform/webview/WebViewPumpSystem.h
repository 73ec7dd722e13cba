#pragma once

#include "base/engine/FrameSystem.h"

namespace platform {

// Pumps the web-view host once per frame, with the network completions.
class WebViewPumpSystem : public engine::FrameSystem {
  public:
    [[nodiscard]] engine::FramePhase phase() const override { return engine::FramePhase::Network; }
    void Tick(float deltaTime, float unscaledDeltaTime) override;
    // Creates the system on the running engine (once); nothing without one.
    static void Ensure();
};

}  // namespace platform
