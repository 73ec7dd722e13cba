/*
 * Computes clip lengths and samples keyframe tables, with one template serving both vectors and
 * floats.
 */
#include "base/engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

namespace {

template <class T, class Lerp>
T SampleKeys(const std::vector<Keyframe<T>>& keys, float time, Lerp lerp) {
    if (keys.empty()) return T{};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two returns above guarantee a key on either side. With keys at 0, 1 and 3, time 2 finds
    // 3 as next and blends halfway from 1. Of inner keys sharing a time, the last one counts from
    // that moment on.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe<T>& k) { return t < k.time; });
    const auto& a = *(next - 1);
    const auto& b = *next;
    float span = b.time - a.time;
    return span > 0 ? lerp(a.value, b.value, (time - a.time) / span) : b.value;
}

}  // namespace

float AnimationClip::length() const {
    float len = 0;
    if (!position.empty()) len = std::max(len, position.back().time);
    if (!scale.empty()) len = std::max(len, scale.back().time);
    if (!alpha.empty()) len = std::max(len, alpha.back().time);
    // Events need no order, as all are checked. One at 1.5 stretches a clip whose keys end at 1.
    for (const auto& e : events) len = std::max(len, e.time);
    return len;
}

Vector3 AnimationClip::Sample(const std::vector<Keyframe<Vector3>>& keys, float time) {
    return SampleKeys(keys, time,
                      [](Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, t); });
}

float AnimationClip::Sample(const std::vector<Keyframe<float>>& keys, float time) {
    return SampleKeys(keys, time, [](float a, float b, float t) { return a + (b - a) * t; });
}

}  // namespace engine
