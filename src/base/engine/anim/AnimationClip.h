#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/engine/Vector3.h"

namespace engine {

enum class WrapMode {
    Once,          // stops at the end, holding the last values
    Loop,          // starts over
    ClampForever,  // holds the last values and counts as playing until stopped
};

template <class T>
struct Keyframe {
    float time = 0;
    T value{};
};

// A call made when playback passes `time` (a panel's animation calling into its screen).
struct AnimationEvent {
    float time = 0;
    std::function<void()> call;
};

// A clip of a UI panel: keyframe tables on local position, local scale and
// alpha, each optional, linear between keys, plus timed calls.
class AnimationClip {
  public:
    AnimationClip() = default;
    explicit AnimationClip(std::string name, WrapMode wrapMode = WrapMode::Once)
        : name(std::move(name)), wrapMode(wrapMode) {}

    std::string name;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<Keyframe<Vector3>> position;
    std::vector<Keyframe<Vector3>> scale;
    std::vector<Keyframe<float>> alpha;
    std::vector<AnimationEvent> events;
    // Played in its place while motion is reduced (engine::Motion), under this clip's name.
    std::shared_ptr<const AnimationClip> calm;

    // The last key or event time over all tables.
    [[nodiscard]] float length() const;

    // Linear between keys, clamped at both ends; keys must be in time order.
    [[nodiscard]] static Vector3 Sample(const std::vector<Keyframe<Vector3>>& keys, float time);
    [[nodiscard]] static float Sample(const std::vector<Keyframe<float>>& keys, float time);
};

}  // namespace engine
