/*
 * Plays one keyframe clip at a time on an object. Awake registers the player with the
 * AnimationSystem, Play picks the clip and rewinds, and each Advance moves the time, writes the
 * sampled values and then fires the events passed. Event calls may start or stop clips in the
 * middle of an Advance; generation_ changes on every Play and Stop so that the running Advance
 * notices and leaves the new state alone.
 */
#include "base/engine/anim/Animation.h"

#include <algorithm>

#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/Motion.h"
#include "base/engine/SpriteRenderer.h"
#include "base/engine/Transform.h"
#include "base/engine/anim/AnimationSystem.h"

namespace engine {

namespace {

// Frame times are floats; the slack keeps a clip from ending a frame late.
constexpr double kTimeSlack = 1e-5;

}  // namespace

void Animation::Awake() {
    AnimationSystem::Of(gameObject()->engine()).Register(this);
}

void Animation::OnEnable() {
    if (playAutomatically) Play();
}

void Animation::AddClip(AnimationClip clip) {
    // The playing clip is found again by name: the vector may move.
    std::string playing = playing_ ? playing_->name : std::string();
    bool replaced = false;
    for (auto& c : clips_) {
        if (c.name == clip.name) {
            // Replacing in place keeps the slot, so the order of clips_, whose front is the
            // fallback of Play(), does not change.
            c = std::move(clip);
            replaced = true;
            break;
        }
    }
    if (!replaced) clips_.push_back(std::move(clip));
    if (playing_) playing_ = GetClip(playing);
}

const AnimationClip* Animation::GetClip(const std::string& name) const {
    for (const auto& c : clips_) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

bool Animation::Play() {
    if (!defaultClip.empty()) return Play(defaultClip);
    if (clips_.empty()) {
        Log::Warning("Animation: no clips on " + name());
        return false;
    }
    return Play(clips_.front().name);
}

bool Animation::Play(const std::string& clipName) {
    const AnimationClip* clip = GetClip(clipName);
    if (!clip) {
        Log::Warning("Animation: no clip \"" + clipName + "\" on " + name());
        return false;
    }
    if (clip->calm && Motion::Reduced()) clip = clip->calm.get();
    playing_ = clip;
    time_ = 0;
    // The first Advance then includes its starting point, so events at time 0 fire. The new
    // generation ends any event round still running for the previous clip.
    fresh_ = true;
    ++generation_;
    return true;
}

void Animation::Stop() {
    // time_ is kept, so time() goes on giving the moment of the stop.
    playing_ = nullptr;
    ++generation_;
}

bool Animation::IsPlaying(const std::string& clipName) const {
    return playing_ && playing_->name == clipName;
}

void Animation::Advance(float deltaTime, float unscaledDeltaTime) {
    if (!playing_) return;
    // Copied: an event may add clips (moving them) or play another one.
    const float length = playing_->length();
    const WrapMode wrap = playing_->wrapMode;
    const float from = static_cast<float>(time_);
    const bool first = fresh_;
    fresh_ = false;
    double to = time_ + (unscaledTime ? unscaledDeltaTime : deltaTime);

    // With length 1, a step from 0.9 to 1.15 fires the events in (0.9, 1], wraps to 0.15 and fires
    // those in [0, 0.15]. A loop of length 0 cannot wrap and takes the holding branch below.
    if (wrap == WrapMode::Loop && length > 0 && to >= length - kTimeSlack) {
        // The rest of this lap, then the start of the next.
        Sample(*playing_, length);
        // On false an event has started or stopped a clip, and writing time_ below would spoil the
        // new clip's start.
        if (!FireEvents(*playing_, from, length, first)) return;
        while (to >= length - kTimeSlack) to = std::max(0.0, to - length);
        time_ = to;
        Sample(*playing_, static_cast<float>(to));
        FireEvents(*playing_, 0, static_cast<float>(to), true);
        return;
    }
    if (to >= length - kTimeSlack) {
        // Pinning the time to the end means a held clip starts its next frame at length, which is
        // then excluded, so the end events do not fire again.
        time_ = length;
        Sample(*playing_, length);
        if (!FireEvents(*playing_, from, length, first)) return;
        // Cleared only after the end events, so isPlaying() is still true inside them.
        if (wrap == WrapMode::Once) playing_ = nullptr;
        return;
    }
    time_ = to;
    Sample(*playing_, static_cast<float>(to));
    FireEvents(*playing_, from, static_cast<float>(to), first);
}

void Animation::Sample(const AnimationClip& clip, float t) {
    Transform* tr = transform();
    if (!clip.position.empty()) tr->SetLocalPosition(AnimationClip::Sample(clip.position, t));
    if (!clip.scale.empty()) tr->SetLocalScale(AnimationClip::Sample(clip.scale, t));
    if (!clip.alpha.empty()) {
        float a = AnimationClip::Sample(clip.alpha, t);
        if (setAlpha) {
            setAlpha(a);
        } else if (auto* sprite = GetComponent<SpriteRenderer>()) {
            sprite->color.a = a;
        }
    }
}

bool Animation::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    const unsigned gen = generation_;
    // Copied: an event may replace the clip it belongs to.
    std::vector<std::function<void()>> due;
    for (const auto& e : clip.events) {
        // For a step from 0.2 to 0.3, an event at 0.2 belongs to the frame before and one at 0.3
        // to this one, so each fires once.
        bool after = includeFrom ? e.time >= from : e.time > from;
        if (after && e.time <= to && e.call) due.push_back(e.call);
    }
    for (auto& call : due) {
        call();
        // The calls still due are dropped once one of them has started or stopped a clip.
        if (gen != generation_) return false;
    }
    return true;
}

// Playback state is left out: playing_ points at a clip held by the original, not at the copies
// made here.
void Animation::CopyFieldsFrom(const Component& original) {
    const auto& o = static_cast<const Animation&>(original);
    defaultClip = o.defaultClip;
    playAutomatically = o.playAutomatically;
    unscaledTime = o.unscaledTime;
    setAlpha = o.setAlpha;
    clips_ = o.clips_;
}

}  // namespace engine
