/*
 * Defines the game's animations in code. Faces and Tools each give a set of named skeleton clips,
 * built once and shared; Panel, PopIn, PopOut and Spin make clips that scale an object, fresh at
 * each call. Panel joins a scale curve such as PopIn with timed calls, and both it and Spin attach
 * a calmer twin for reduced motion.
 */
#include "scenes/SceneClips.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "base/engine/Color.h"
#include "base/engine/anim/SkeletonData.h"

namespace pipfold {

namespace {

using engine::Color;
using engine::SkeletonClip;
using engine::SkeletonKey;
using engine::Vector3;

// With only a time given, this is the rest pose: full size, no turn, no offset, white. Clips that
// end on such a key leave the object as they found it.
SkeletonKey Key(float t, Vector3 scale = Vector3::one(), float rotation = 0, Vector3 offset = {},
                Color color = Color::white(), engine::Ease ease = engine::Ease::OutQuad) {
    SkeletonKey k;
    k.time = t;
    k.scale = scale;
    k.rotation = rotation;
    k.offset = offset;
    k.color = color;
    k.ease = ease;
    return k;
}

}  // namespace

std::shared_ptr<const engine::SkeletonData> SceneClips::Faces() {
    // Built at the first call and kept; later calls return the same data, which is const because
    // every holder shares it.
    static std::shared_ptr<const engine::SkeletonData> data = [] {
        auto d = std::make_shared<engine::SkeletonData>();
        // Squash and stretch: wide and flat at 0.08, narrow and tall at 0.18, then back to rest.
        d->AddClip(SkeletonClip("HC", {Key(0), Key(0.08f, {1.18f, 0.86f, 1}),
                                       Key(0.18f, {0.93f, 1.1f, 1}), Key(0.3f)}));
        d->AddClip(SkeletonClip("idle", {Key(0)}));
        d->AddClip(SkeletonClip("H", {Key(0), Key(0.1f, {1.2f, 0.85f, 1}), Key(0.25f)}));
        d->AddClip(SkeletonClip("V", {Key(0), Key(0.1f, {0.85f, 1.2f, 1}), Key(0.25f)}));
        d->AddClip(SkeletonClip("cz-wait", {Key(0), Key(0.15f, Vector3::one(), -7),
                                            Key(0.45f, Vector3::one(), 7), Key(0.6f)})
                       .SetDecorative());
        return d;
    }();
    return data;
}

std::shared_ptr<const engine::SkeletonData> SceneClips::Tools() {
    static std::shared_ptr<const engine::SkeletonData> data = [] {
        auto d = std::make_shared<engine::SkeletonData>();
        // A single key at time 0 simply holds the rest pose.
        d->AddClip(SkeletonClip("idle", {Key(0)}));
        d->AddClip(SkeletonClip("product", {Key(0), Key(0.1f, {1.2f, 1.2f, 1}, -12),
                                            Key(0.3f, Vector3::one(), 6), Key(0.45f)})
                       .SetDecorative());
        d->AddClip(SkeletonClip("product1", {Key(0), Key(0.15f, {1.15f, 1.15f, 1}, 30)}));
        // Starts in the pose product1 ends in, scale 1.15 and rotation 30, so the two play one
        // after the other without a jump. Change both together.
        d->AddClip(SkeletonClip("product2", {Key(0, {1.15f, 1.15f, 1}, 30),
                                             Key(0.1f, {1.1f, 1.1f, 1}, -25), Key(0.3f)}));
        d->AddClip(SkeletonClip("eat", {Key(0), Key(0.12f, {1.25f, 0.8f, 1}), Key(0.35f)}));
        d->AddClip(SkeletonClip("click", {Key(0), Key(0.1f, {1.15f, 1.15f, 1}), Key(0.2f)})
                       .SetDecorative());
        // The banner's slow breath in a few visible shades: shading it anew
        // every frame redrew a tenth of the screen all the time the game rests.
        SkeletonKey out = Key(0);
        SkeletonKey back =
            Key(1.2f, Vector3::one(), 0, {}, Color{0.85f, 0.9f, 1, 1}, engine::Ease::InOutSine);
        // Steps are set on the keys that open the two halves, out to the bluish shade at 1.2 and
        // back to white at 2.4; the last key opens none.
        out.steps = back.steps = kTipShades;
        d->AddClip(SkeletonClip("tip", {out, back,
                                        Key(2.4f, Vector3::one(), 0, {}, Color::white(),
                                            engine::Ease::InOutSine)})
                       .SetDecorative());
        // Grows quickly to 1.5 by 0.25, then spreads a little more while its alpha falls to 0, so
        // it ends invisible.
        d->AddClip(SkeletonClip("explode", {Key(0, {0.3f, 0.3f, 1}), Key(0.25f, {1.5f, 1.5f, 1}),
                                            Key(0.6f, {1.8f, 1.8f, 1}, 0, {}, Color{1, 1, 1, 0})}));
        return d;
    }();
    return data;
}

// An empty `scale` gives a clip with no calm twin, as there are no end values to take.
engine::AnimationClip SceneClips::Panel(const char* name,
                                        std::vector<engine::Keyframe<Vector3>> scale,
                                        std::vector<engine::AnimationEvent> events) {
    engine::AnimationClip c(name);
    c.scale = std::move(scale);
    c.events = std::move(events);
    // With less motion the panel barely grows or shrinks and is done sooner:
    // the same ends, no overshoot, its calls at the same share of the way.
    if (!c.scale.empty()) {
        auto calm = std::make_shared<engine::AnimationClip>(c.name);
        const float length = c.length();
        // The share of the full length that the calm clip lasts. It is capped at 1, so a short
        // clip is never stretched, and a length of zero gives 1 instead of a division by zero.
        const float k = length > 0 ? std::min(1.f, kCalmPanelSeconds / length) : 1;
        const Vector3 first = c.scale.front().value;
        const Vector3 last = c.scale.back().value;
        // Starts 85 percent of the way along: PopIn's 0.7 to 1 becomes 0.955 to 1, and PopOut's 1
        // to 0.7 becomes 0.745 to 0.7. The keys between, with the overshoot, are dropped.
        calm->scale = {{0, Vector3::Lerp(first, last, 0.85f)}, {c.scale.back().time * k, last}};
        // Times shrink by the same factor as the last key, so a call placed on the end of the
        // curve stays on the end.
        for (const auto& e : c.events) calm->events.push_back({e.time * k, e.call});
        c.calm = std::move(calm);
    }
    return c;
}

std::vector<engine::Keyframe<Vector3>> SceneClips::PopIn() {
    return {{0, {0.7f, 0.7f, 1}}, {0.18f, {1.05f, 1.05f, 1}}, {0.28f, {1, 1, 1}}};
}

// PauseLayout lowers its panel at 0.2, the time of the last key here; change the two together.
std::vector<engine::Keyframe<Vector3>> SceneClips::PopOut() {
    return {{0, {1, 1, 1}}, {0.08f, {1.04f, 1.04f, 1}}, {0.2f, {0.7f, 0.7f, 1}}};
}

engine::AnimationClip SceneClips::Spin() {
    engine::AnimationClip spin("Purchase", engine::WrapMode::Loop);
    // First and last key are equal, so the loop closes without a jump.
    spin.scale = {{0, {1, 1, 1}}, {0.5f, {1.2f, 1.2f, 1}}, {1, {1, 1, 1}}};
    // Still while motion is reduced.
    auto calm = std::make_shared<engine::AnimationClip>(spin.name, engine::WrapMode::Loop);
    // Two equal keys hold the size still yet keep the loop one second long.
    calm->scale = {{0, {1, 1, 1}}, {1, {1, 1, 1}}};
    spin.calm = std::move(calm);
    return spin;
}

}  // namespace pipfold
