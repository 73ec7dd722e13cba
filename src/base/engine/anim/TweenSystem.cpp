/*
 * Runs the tweens of one engine, one step per Tick. A tween waits out its delay, then Begin reads
 * its start values and fixes its duration, Apply writes an eased value on each step, and Finish
 * writes the exact end and makes the completion call. Begin must come before Apply and ApplyEnd,
 * since it works out the final values and path lengths they use. Ended tweens are only marked done
 * and are swept out after the loop, while tweens added during the loop wait in a second list, so
 * callbacks can start and stop tweens in mid-tick.
 */
#include "base/engine/anim/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "base/engine/Motion.h"
#include "base/engine/Transform.h"
#include "base/engine/anim/Tween.h"

namespace engine {

namespace {

// Frame times are floats; without a little slack a 1 s tween at 60 frames per
// second could end one frame late.
constexpr double kTweenTimeSlack = 1e-5;

float& Axis(Vector3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

// Brings an angle into the range above -180 up to and including 180: 350 gives -10, -340 gives 20
// and -180 gives 180.
float WrapAngle(float degrees) {
    float d = std::fmod(degrees, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

Vector3 ReadPosition(Transform* t, Space space) {
    return space == Space::World ? t->position() : t->localPosition();
}

void WritePosition(Transform* t, Space space, Vector3 p) {
    if (space == Space::World)
        t->SetPosition(p);
    else
        t->SetLocalPosition(p);
}

Vector3 ReadEuler(Transform* t, Space space) {
    return space == Space::World ? t->eulerAngles() : t->localEulerAngles();
}

void WriteEuler(Transform* t, Space space, Vector3 e) {
    if (space == Space::World)
        t->SetEulerAngles(e);
    else
        t->SetLocalEulerAngles(e);
}

// Point at distance `s` along the path; beyond either end (back and elastic
// curves overshoot) it carries on along the first or last segment.
Vector3 PointAt(const TweenCore& tw, float s) {
    const auto& p = tw.path;
    const auto& len = tw.pathLengths;
    if (p.size() == 1) return p[0];
    // With cumulative lengths 0, 3, 7 and s = 5 the search stops at segment 2, and the blend is (5
    // - 3) / 4 = 0.5.
    size_t seg = 1;
    while (seg + 1 < p.size() && len[seg] < s) ++seg;
    float segLen = len[seg] - len[seg - 1];
    // Two equal points in a row make a segment of no length, which would divide by zero below.
    if (segLen <= 0) return s <= 0 ? p[seg - 1] : p[seg];
    return Vector3::Lerp(p[seg - 1], p[seg], (s - len[seg - 1]) / segLen);
}

// Straight-line distance over all four channels, used for speed-based fades: opaque black to
// opaque white is about 1.73 units, so at speed 1 it takes 1.73 s.
float ColorDistance(Color a, Color b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return std::sqrt(dr * dr + dg * dg + db * db + da * da);
}

}  // namespace

TweenSystem& TweenSystem::Of(Engine& engine) {
    return engine.System<TweenSystem>();
}

// Kept apart while the loop runs, so a tween started by a callback gets its first step in the next
// Tick and not in the current one.
void TweenSystem::Add(std::shared_ptr<TweenCore> tween) {
    (ticking_ ? added_ : tweens_).push_back(std::move(tween));
}

void TweenSystem::Tick(float deltaTime, float unscaledDeltaTime) {
    ticking_ = true;
    // Index loop: completion calls may stop tweens, new ones wait in added_.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        TweenCore& tw = *tweens_[i];
        if (tw.done) continue;
        // Checked before advancing, so that no getter, setter or transform of a destroyed owner is
        // touched.
        if (!tw.life) {
            tw.done = true;
            continue;
        }
        Advance(tw, tw.unscaled ? unscaledDeltaTime : deltaTime);
    }
    ticking_ = false;
    // Erasing waits until the loop is over, which keeps its index valid. It also drops the
    // system's share of the core, after which handles find nothing.
    std::erase_if(tweens_, [](const auto& t) { return t->done; });
    for (auto& t : added_) tweens_.push_back(std::move(t));
    added_.clear();
}

void TweenSystem::Advance(TweenCore& tw, double step) {
    if (!tw.begun) {
        tw.delayLeft -= step;
        if (tw.delayLeft > kTweenTimeSlack) return;
        // Time left over from the delay counts towards the tween: a delay of 0.1 s and a step of
        // 0.25 s start it 0.15 s in. With no delay the whole step counts.
        step = std::max(0.0, -tw.delayLeft);
        tw.delayLeft = 0;
        Begin(tw);
    }
    tw.elapsed += step;
    // A tween of zero duration ends here in the step in which it begins, so the division below
    // never sees a zero.
    if (tw.elapsed >= tw.duration - kTweenTimeSlack) {
        Finish(tw);
        return;
    }
    Apply(tw, EaseValue(tw.ease, static_cast<float>(tw.elapsed / tw.duration)));
}

void TweenSystem::Begin(TweenCore& tw) {
    tw.begun = true;
    // May be null for colour and value tweens, whose owner need not belong to an object; those
    // kinds don't use it. The transform kinds have the target as their life too, so theirs is
    // present.
    Transform* t = tw.target ? tw.target->transform() : nullptr;
    float distance = 0;
    switch (tw.kind) {
        case TweenCore::Kind::Position: {
            tw.path.insert(tw.path.begin(), ReadPosition(t, tw.space));
            // Running totals from the start: going from (0, 0, 0) through (3, 0, 0) to (3, 4, 0)
            // gives 0, 3, 7.
            tw.pathLengths.assign(tw.path.size(), 0.f);
            for (size_t i = 1; i < tw.path.size(); ++i) {
                tw.pathLengths[i] =
                    tw.pathLengths[i - 1] + Vector3::Distance(tw.path[i - 1], tw.path[i]);
            }
            distance = tw.pathLengths.back();
            break;
        }
        case TweenCore::Kind::Euler: {
            tw.from = ReadEuler(t, tw.space);
            Vector3 end;
            for (int i = 0; i < 3; ++i) {
                float from = Axis(tw.from, i);
                // Turning from 350 to 10 gives -340, wrapped to 20, so the tween runs up to 370
                // while finalValue stays 10.
                float delta = tw.relative ? Axis(tw.to, i) : Axis(tw.to, i) - from;
                if (tw.shortestAngle) delta = WrapAngle(delta);
                Axis(end, i) = from + delta;
                // A turn "to" an angle ends exactly on that angle.
                Axis(tw.finalValue, i) = tw.relative ? from + delta : Axis(tw.to, i);
            }
            // The requested angle or delta is replaced by an absolute end, so a second Begin would
            // add a relative turn twice.
            tw.to = end;
            distance = Vector3::Distance(tw.from, tw.to);
            break;
        }
        case TweenCore::Kind::Scale: {
            tw.from = t->localScale();
            // Starting from the current scale makes axes that are switched off add nothing to the
            // distance: ScaleX from 1 to 3 at speed 2 takes 1 s.
            Vector3 end = tw.from;
            for (int i = 0; i < 3; ++i) {
                if (tw.axes[i]) Axis(end, i) = Axis(tw.to, i);
            }
            tw.to = end;
            tw.finalValue = end;
            distance = Vector3::Distance(tw.from, tw.to);
            break;
        }
        case TweenCore::Kind::Color:
            tw.colorFrom = tw.getColor();
            distance = ColorDistance(tw.colorFrom, tw.colorTo);
            break;
        case TweenCore::Kind::Alpha:
            tw.colorFrom = tw.getColor();
            distance = std::abs(tw.colorFrom.a - tw.colorTo.a);
            break;
        case TweenCore::Kind::Value:
            distance = std::abs(tw.valueTo - tw.valueFrom);
            break;
    }
    if (tw.speedBased) {
        // A path of 200 units at speed 40 lasts 5 s. A speed of zero or less gives no duration, so
        // the tween jumps to its end.
        tw.duration = tw.durationOrSpeed > 0 ? distance / tw.durationOrSpeed : 0.0;
    } else {
        tw.duration = std::max(0.f, tw.durationOrSpeed);
    }
    if (tw.decorative && Motion::Reduced()) {
        tw.duration = std::min(tw.duration, static_cast<double>(Tween::kCalmSeconds));
        const int e = static_cast<int>(tw.ease);
        // The test covers an unbroken run of enumerators, so it depends on the order in which Ease
        // declares them.
        if (e >= static_cast<int>(Ease::InBounce) && e <= static_cast<int>(Ease::InOutElastic)) {
            tw.ease = Ease::OutQuad;
        }
    }
}

void TweenSystem::Apply(TweenCore& tw, float e) {
    Transform* t = tw.target ? tw.target->transform() : nullptr;
    switch (tw.kind) {
        case TweenCore::Kind::Position:
            WritePosition(t, tw.space, PointAt(tw, e * tw.pathLengths.back()));
            break;
        case TweenCore::Kind::Euler: {
            // Only the moving axes are written, so turns about different axes can overlap.
            Vector3 cur = ReadEuler(t, tw.space);
            Vector3 v = Vector3::Lerp(tw.from, tw.to, e);
            for (int i = 0; i < 3; ++i) {
                if (tw.axes[i]) Axis(cur, i) = Axis(v, i);
            }
            WriteEuler(t, tw.space, cur);
            break;
        }
        case TweenCore::Kind::Scale: {
            // Read afresh on each step, so ScaleX and ScaleY can run together on one object
            // without undoing each other.
            Vector3 cur = t->localScale();
            Vector3 v = Vector3::Lerp(tw.from, tw.to, e);
            for (int i = 0; i < 3; ++i) {
                if (tw.axes[i]) Axis(cur, i) = Axis(v, i);
            }
            t->SetLocalScale(cur);
            break;
        }
        case TweenCore::Kind::Color:
            tw.setColor(Color::Lerp(tw.colorFrom, tw.colorTo, e));
            break;
        case TweenCore::Kind::Alpha: {
            // Only alpha: a colour fade of the same target may run alongside.
            Color c = tw.getColor();
            c.a = tw.colorFrom.a + (tw.colorTo.a - tw.colorFrom.a) * e;
            tw.setColor(c);
            break;
        }
        case TweenCore::Kind::Value:
            tw.setValue(tw.valueFrom + (tw.valueTo - tw.valueFrom) * e);
            break;
    }
}

void TweenSystem::ApplyEnd(TweenCore& tw) {
    // Exact end values: some curves (exponential out) stop just short of 1.
    Transform* t = tw.target ? tw.target->transform() : nullptr;
    switch (tw.kind) {
        case TweenCore::Kind::Position:
            WritePosition(t, tw.space, tw.path.back());
            break;
        case TweenCore::Kind::Euler: {
            Vector3 cur = ReadEuler(t, tw.space);
            for (int i = 0; i < 3; ++i) {
                if (tw.axes[i]) Axis(cur, i) = Axis(tw.finalValue, i);
            }
            WriteEuler(t, tw.space, cur);
            break;
        }
        case TweenCore::Kind::Scale: {
            Vector3 cur = t->localScale();
            for (int i = 0; i < 3; ++i) {
                if (tw.axes[i]) Axis(cur, i) = Axis(tw.finalValue, i);
            }
            t->SetLocalScale(cur);
            break;
        }
        case TweenCore::Kind::Color:
            tw.setColor(tw.colorTo);
            break;
        case TweenCore::Kind::Alpha: {
            Color c = tw.getColor();
            c.a = tw.colorTo.a;
            tw.setColor(c);
            break;
        }
        case TweenCore::Kind::Value:
            tw.setValue(tw.valueTo);
            break;
    }
}

void TweenSystem::Finish(TweenCore& tw) {
    ApplyEnd(tw);
    // Set before the completion call, so a StopAll made from inside it skips this tween and cannot
    // finish it twice.
    tw.done = true;
    // Moved out first: the call may start a new tween or drop its own handle.
    auto onComplete = std::move(tw.onComplete);
    tw.onComplete = nullptr;
    if (onComplete) onComplete();
}

void TweenSystem::Stop(TweenCore& tw, bool complete) {
    if (tw.done) return;
    // Without complete the target stays wherever the last step left it, and no completion call is
    // made. A tween whose owner is gone is ended the same way, as there is nothing left to write
    // to.
    if (!complete || !tw.life) {
        tw.done = true;
        return;
    }
    // A tween still waiting for its delay has no final values or start point yet; Begin supplies
    // them before Finish writes the end.
    if (!tw.begun) Begin(tw);
    Finish(tw);
}

// Visits waiting tweens from both lists, so those added during the current tick count too. The
// callback must not add tweens, since growing a list would invalidate the loop over it.
template <class F>
void TweenSystem::ForEachLive(F&& fn) const {
    for (const auto& t : tweens_) {
        if (!t->done) fn(t);
    }
    for (const auto& t : added_) {
        if (!t->done) fn(t);
    }
}

int TweenSystem::StopAll(const GameObject* target, bool complete) {
    if (!target) return 0;
    // Collected first: completion calls may start new tweens on the same object,
    // which this stop must leave running.
    std::vector<std::shared_ptr<TweenCore>> hit;
    ForEachLive([&](const std::shared_ptr<TweenCore>& t) {
        if (t->target.get() == target) hit.push_back(t);
    });
    // A completion call may already have ended a later tween in this list; Stop then returns at
    // once, though the tween is still counted in the result.
    for (auto& t : hit) Stop(*t, complete);
    return static_cast<int>(hit.size());
}

bool TweenSystem::IsTweening(const GameObject* target) const {
    bool found = false;
    ForEachLive([&](const std::shared_ptr<TweenCore>& t) {
        // A tween whose component was destroyed is not marked done until the next Tick, so life is
        // tested here as well.
        if (target && t->target.get() == target && t->life) found = true;
    });
    return found;
}

int TweenSystem::activeCount() const {
    int n = 0;
    ForEachLive([&](const std::shared_ptr<TweenCore>& t) {
        if (t->life) ++n;
    });
    return n;
}

}  // namespace engine
