/*
 * Turns a table of timed keys into a pose for any moment: the constructor puts the keys in time
 * order, and Sample relies on that order to clamp at both ends and to blend the two neighbouring
 * keys in between.
 */
#include "base/engine/anim/SkeletonClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

SkeletonPose PoseOf(const SkeletonKey& k) {
    return {k.offset, k.rotation, k.scale, k.color};
}

}  // namespace

SkeletonClip::SkeletonClip(std::string name, std::vector<SkeletonKey> keys)
    : name_(std::move(name)), keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const SkeletonKey& a, const SkeletonKey& b) { return a.time < b.time; });
}

SkeletonPose SkeletonClip::Sample(float time) const {
    if (keys_.empty()) return {};
    if (time <= keys_.front().time) return PoseOf(keys_.front());
    if (time >= keys_.back().time) return PoseOf(keys_.back());
    // Times at or beyond either end have returned by now, so next is neither the first key nor
    // end(), and next - 1 exists.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const SkeletonKey& k) { return t < k.time; });
    const SkeletonKey& b = *next;
    const SkeletonKey& a = *(next - 1);
    float span = b.time - a.time;
    float e = span > 0 ? EaseValue(a.ease, (time - a.time) / span) : 1.f;
    // With 4 steps an eased 0.3 becomes round(1.2) / 4 = 0.25.
    if (a.steps > 0) e = std::round(e * static_cast<float>(a.steps)) / static_cast<float>(a.steps);
    return {Vector3::Lerp(a.offset, b.offset, e), a.rotation + (b.rotation - a.rotation) * e,
            Vector3::Lerp(a.scale, b.scale, e), Color::Lerp(a.color, b.color, e)};
}

}  // namespace engine
