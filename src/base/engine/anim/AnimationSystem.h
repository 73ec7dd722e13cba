#pragma once

#include <vector>

#include "base/engine/FrameSystem.h"
#include "base/engine/Ref.h"

namespace engine {

class Animation;
class Engine;
class SkeletonAnimation;

// Advances every skeleton and panel clip player of one engine, once per frame,
// after the tweens, in the order the players woke.
class AnimationSystem final : public FrameSystem {
  public:
    // Ticks after the tweens, so a graphic that is both tweened and animated
    // shows its clip offset on top of the tween.
    [[nodiscard]] static AnimationSystem& Of(Engine& engine);

    [[nodiscard]] FramePhase phase() const override { return FramePhase::Animations; }
    void Tick(float deltaTime, float unscaledDeltaTime) override;
    void Register(SkeletonAnimation* player);
    void Register(Animation* player);
    [[nodiscard]] int playerCount() const;

  private:
    std::vector<Ref<SkeletonAnimation>> skeletons_;
    std::vector<Ref<Animation>> clips_;
};

}  // namespace engine
