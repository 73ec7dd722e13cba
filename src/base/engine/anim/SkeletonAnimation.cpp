/*
 * Plays one skeleton clip as an offset on top of whatever else places the object. Advance moves
 * the time, samples a pose, applies it and then reports finished laps through onComplete.
 * ApplyPose keeps the object's own placement and colour as a base apart from what it wrote, so
 * poses do not pile up from frame to frame. As in Animation, generation_ tells a running Advance
 * that a callback has changed the track.
 */
#include "base/engine/anim/SkeletonAnimation.h"

#include <algorithm>

#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/Motion.h"
#include "base/engine/SpriteRenderer.h"
#include "base/engine/Transform.h"
#include "base/engine/anim/AnimationSystem.h"

namespace engine {

namespace {

// Lets currentAnimationName() return a reference that stays valid when nothing is playing.
const std::string kNoAnimation;

// Frame times are floats; without a little slack a one-second clip at 60
// frames per second would end a frame late.
constexpr double kSkeletonTimeSlack = 1e-5;

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void SkeletonAnimation::Awake() {
    AnimationSystem::Of(gameObject()->engine()).Register(this);
}

void SkeletonAnimation::AddClip(SkeletonClip clip) {
    ownClips_.AddClip(std::move(clip));
}

// The component's own clips hide those of the same name in the shared skeleton data.
const SkeletonClip* SkeletonAnimation::FindClip(const std::string& name) const {
    if (const SkeletonClip* c = ownClips_.FindClip(name)) return c;
    return skeletonData ? skeletonData->FindClip(name) : nullptr;
}

// A failed call leaves the current animation running; a successful one starts from 0, even for the
// clip already playing.
bool SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    if (track != 0) {
        Log::Warning("SkeletonAnimation: only track 0 is played, not track " +
                     std::to_string(track));
        return false;
    }
    const SkeletonClip* clip = FindClip(name);
    if (!clip) {
        Log::Warning("SkeletonAnimation: no animation \"" + name + "\" on " +
                     (gameObject() ? gameObject()->name() : std::string("?")));
        return false;
    }
    current_ = *clip;
    loop_ = loop;
    completed_ = false;
    time_ = 0;
    ++generation_;
    return true;
}

// pose_ is kept, so the object holds its last pose until SetToSetupPose or another clip replaces
// it.
void SkeletonAnimation::ClearTrack(int track) {
    if (track != 0) return;
    current_.reset();
    completed_ = false;
    time_ = 0;
    ++generation_;
}

void SkeletonAnimation::SetToSetupPose() {
    pose_ = {};
    ApplyPose();
}

const std::string& SkeletonAnimation::currentAnimationName() const {
    return current_ ? current_->name() : kNoAnimation;
}

bool SkeletonAnimation::IsComplete() const {
    return current_ && !loop_ && completed_;
}

void SkeletonAnimation::Advance(float deltaTime, float unscaledDeltaTime) {
    if (current_ && !completed_) {
        const unsigned gen = generation_;
        const double duration = current_->duration();
        time_ += static_cast<double>(unscaledTime ? unscaledDeltaTime : deltaTime) * timeScale;
        int laps = 0;
        if (loop_) {
            if (duration > 0) {
                // A long frame can finish several laps: with duration 1, a time of 2.15 wraps to
                // 0.15 with laps at 2, and onComplete is called twice.
                while (time_ >= duration - kSkeletonTimeSlack) {
                    time_ = std::max(0.0, time_ - duration);
                    ++laps;
                }
            } else {
                // A loop without duration counts one finished lap per frame; the subtraction above
                // would never end for it.
                laps = 1;
                time_ = 0;
            }
        } else if (time_ >= duration - kSkeletonTimeSlack) {
            time_ = duration;
            // Keeps later frames out of this branch, so a clip that does not loop reports its end
            // once.
            completed_ = true;
            laps = 1;
        }
        // The pose of this frame first, so a completion call sees the last pose
        // and may start the next clip over it.
        pose_ = current_->decorative() && Motion::Reduced()
                    ? SkeletonPose{}
                    : current_->Sample(static_cast<float>(time_));
        ApplyPose();
        // Copied because a completion call may replace or clear current_.
        std::string name = current_->name();
        for (int i = 0; i < laps && onComplete && gen == generation_; ++i) onComplete(name);
        return;
    }
    // The held pose is applied again every frame, so it follows an object that something else
    // moves.
    ApplyPose();
}

void SkeletonAnimation::ApplyPose() {
    Transform* t = transform();
    // A value equal to the last one written means nobody else moved the object, so the base
    // stands. With base x 10 and offset 3 it writes 13; at offset 4 it then writes 14, but if a
    // tween has set 20 meanwhile, 20 becomes the base and 24 is written.
    if (!written_ || t->localPosition() != lastPosition_) basePosition_ = t->localPosition();
    if (!written_ || t->localEulerAngles() != lastEuler_) baseEuler_ = t->localEulerAngles();
    if (!written_ || t->localScale() != lastScale_) baseScale_ = t->localScale();
    written_ = true;
    lastPosition_ = basePosition_ + pose_.offset;
    lastEuler_ = {baseEuler_.x, baseEuler_.y, baseEuler_.z + pose_.rotation};
    lastScale_ = Vector3::Scale(baseScale_, pose_.scale);
    t->SetLocalPosition(lastPosition_);
    t->SetLocalEulerAngles(lastEuler_);
    t->SetLocalScale(lastScale_);

    if (auto* sprite = GetComponent<SpriteRenderer>()) {
        // The same test for colour: without the kept base, the tint would multiply into itself
        // each frame and darken the sprite.
        if (!colorWritten_ || sprite->color != lastColor_) baseColor_ = sprite->color;
        colorWritten_ = true;
        lastColor_ = Multiply(Multiply(baseColor_, color), pose_.color);
        sprite->color = lastColor_;
    }
}

// Only settings and clips are copied; the running clip, its time and the base values are not.
void SkeletonAnimation::CopyFieldsFrom(const Component& original) {
    const auto& o = static_cast<const SkeletonAnimation&>(original);
    skeletonData = o.skeletonData;
    color = o.color;
    timeScale = o.timeScale;
    unscaledTime = o.unscaledTime;
    ownClips_ = o.ownClips_;
}

}  // namespace engine
