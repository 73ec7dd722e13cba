#pragma once

#include <string>
#include <vector>

#include "base/engine/Color.h"
#include "base/engine/Vector3.h"
#include "base/engine/anim/Ease.h"

namespace engine {

// One key of a skeleton clip: how far the graphic stands from its setup pose
// at `time`. `ease` shapes the way to the next key; `steps` above zero takes
// that way in so many equal jumps, so that a slow pulse changes the picture a
// few times a lap instead of by an invisible shade every frame.
struct SkeletonKey {
    float time = 0;
    Vector3 offset;                  // added to the local position
    float rotation = 0;              // degrees added about z
    Vector3 scale = Vector3::one();  // multiplies the local scale
    Color color = Color::white();    // multiplies the sprite colour
    Ease ease = Ease::Linear;
    int steps = 0;
};

// The pose a clip gives at one moment; the default is the setup pose.
struct SkeletonPose {
    Vector3 offset;
    float rotation = 0;
    Vector3 scale = Vector3::one();
    Color color = Color::white();
};

// A named animation of a "skeletal" graphic: a small keyframe table standing
// in for the bones of the real thing.
class SkeletonClip {
  public:
    SkeletonClip() = default;
    // Keys are sorted by time; the clip lasts until its last key.
    SkeletonClip(std::string name, std::vector<SkeletonKey> keys);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] float duration() const { return keys_.empty() ? 0.f : keys_.back().time; }
    [[nodiscard]] const std::vector<SkeletonKey>& keys() const { return keys_; }
    // Clamped to the first and last keys; no keys: the setup pose.
    [[nodiscard]] SkeletonPose Sample(float time) const;

    // Only decoration (a pulse, a wobble): while motion is reduced it holds
    // the setup pose, yet lasts and loops as ever, so nothing waiting on it changes.
    [[nodiscard]] bool decorative() const { return decorative_; }
    SkeletonClip& SetDecorative(bool on = true) {
        decorative_ = on;
        return *this;
    }

  private:
    std::string name_;
    std::vector<SkeletonKey> keys_;
    bool decorative_ = false;
};

}  // namespace engine
