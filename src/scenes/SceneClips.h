#pragma once

#include <memory>
#include <vector>

#include "base/engine/Vector3.h"
#include "base/engine/anim/AnimationClip.h"

namespace engine {
class SkeletonData;
}

namespace pipfold {

// The animations the game scene plays: the named clips of the dice faces and
// of the tools (our own keyframe tables), and the clips that bring panels in
// and out.
class SceneClips {
  public:
    // Jumps each way of the banner's "tip" pulse.
    static constexpr int kTipShades = 6;
    // How long a panel's clip lasts at most while motion is reduced.
    static constexpr float kCalmPanelSeconds = 0.1f;

    // "HC", "idle", "H", "V", "cz-wait".
    [[nodiscard]] static std::shared_ptr<const engine::SkeletonData> Faces();
    // "idle", "product", "product1", "product2", "eat", "click", "tip", "explode".
    [[nodiscard]] static std::shared_ptr<const engine::SkeletonData> Tools();

    // A panel clip: scale keys, and calls at given times.
    [[nodiscard]] static engine::AnimationClip Panel(
        const char* name, std::vector<engine::Keyframe<engine::Vector3>> scale,
        std::vector<engine::AnimationEvent> events = {});
    [[nodiscard]] static std::vector<engine::Keyframe<engine::Vector3>> PopIn();
    [[nodiscard]] static std::vector<engine::Keyframe<engine::Vector3>> PopOut();
    // "Purchase": the purchase spinner's pulse, looped.
    [[nodiscard]] static engine::AnimationClip Spin();
};

}  // namespace pipfold
