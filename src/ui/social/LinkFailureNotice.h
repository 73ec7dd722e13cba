#pragma once

#include "base/engine/FrameSystem.h"

namespace engine {
class Engine;
}

namespace pipfold {

// Tells the player, with a toast, when a link they tapped could not be opened;
// otherwise the tap would seem to do nothing.
class LinkFailureNotice : public engine::FrameSystem {
  public:
    [[nodiscard]] engine::FramePhase phase() const override { return engine::FramePhase::Network; }
    void Tick(float deltaTime, float unscaledDeltaTime) override;

    static void Install(engine::Engine& engine);
};

}  // namespace pipfold
