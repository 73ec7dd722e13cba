// Less motion (engine::Motion) calms what is only decoration and leaves the
// rest, and every length that play may wait on, as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "base/engine/GameObject.h"
#include "base/engine/Motion.h"
#include "base/engine/Transform.h"
#include "base/engine/anim/Animation.h"
#include "base/engine/anim/SkeletonAnimation.h"
#include "base/engine/anim/SkeletonClip.h"
#include "base/engine/anim/Tween.h"
#include "support/Harness.h"

namespace {

using engine::GameObject;
using engine::Tween;
using engine::Vector3;

// Sets the global motion flag for one scope. The destructor runs even when an ASSERT leaves the
// test early, so the setting does not leak into the next test. It puts back false rather than the
// earlier value, so guards must not be nested.
struct MotionGuard {
    explicit MotionGuard(bool reduced) { engine::Motion::SetReduced(reduced); }
    ~MotionGuard() { engine::Motion::SetReduced(false); }
    // A copy's destructor would switch reduced motion off while the first guard is still in scope.
    MotionGuard(const MotionGuard&) = delete;
    MotionGuard& operator=(const MotionGuard&) = delete;
};

// A half-second pop that overshoots, decorative or not, with motion reduced or not.
TEST(ReducedMotion, OnlyADecorativeTweenIsShortenedAndLosesItsOvershoot) {
    // Only the last row differs: 0.5 s is 30 frames, and the tween that is both decorative and
    // reduced takes 6 frames, or 0.1 s.
    const struct {
        bool decorative;
        bool reduced;
        int frames;  // to the end, at 60 a second
        bool overshoots;
    } cases[] = {
        {false, false, 30, true},
        {true, false, 30, true},
        {false, true, 30, true},
        {true, true, 6, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.decorative ? "decorative" : "plain") +
                     (c.reduced ? ", less motion" : ""));
        pipfold::test::Harness h;
        MotionGuard motion(c.reduced);
        GameObject* go = GameObject::Create("bubble");
        // Height starts at 0, so the tween grows it to 1 and anything above 1 is overshoot.
        go->transform()->SetLocalScale({1, 0, 1});
        bool done = false;
        Tween::ScaleY(go, 1, 0.5f)
            .SetEase(engine::Ease::OutBack)
            .SetDecorative(c.decorative)
            .OnComplete([&] { done = true; });
        int frames = 0;
        float largest = 0;
        // The cap keeps a tween that never completes from hanging the test; the frame count check
        // below then fails.
        while (!done && frames < 100) {
            h.Step();
            ++frames;
            largest = std::max(largest, go->transform()->localScale().y);
        }
        EXPECT_NEAR(frames, c.frames, 1);
        // Back out peaks at about 1.1, so 1.01 separates a real overshoot from rounding at the end
        // value.
        EXPECT_EQ(largest > 1.01f, c.overshoots) << largest;
        // Shortened or not, the tween has to land on the same end value.
        EXPECT_FLOAT_EQ(go->transform()->localScale().y, 1);
    }
}

// A panel clip with a calm version plays that one only while motion is reduced.
TEST(ReducedMotion, APanelClipPlaysItsCalmVersionOnlyWithLessMotion) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "less motion" : "as built");
        pipfold::test::Harness h;
        MotionGuard motion(reduced);
        engine::AnimationClip pop("S1");
        // Grows past full size to 1.05 at 0.18 s, then settles at 1. The calm version below stays
        // at or below 1 and ends at 0.1 s.
        pop.scale = {{0, {0.7f, 0.7f, 1}}, {0.18f, {1.05f, 1.05f, 1}}, {0.28f, {1, 1, 1}}};
        int calls = 0;
        // The two versions add different amounts, 1 here and 10 in the calm one, so the total
        // shows which event fired: 11 would mean both did, and 2 or 20 that one fired twice.
        pop.events = {{0.28f, [&] { ++calls; }}};
        // It has the same name as the clip it stands in for, and the game asks for "S1" in either
        // case.
        auto calm = std::make_shared<engine::AnimationClip>("S1");
        calm->scale = {{0, {0.95f, 0.95f, 1}}, {0.1f, {1, 1, 1}}};
        calm->events = {{0.1f, [&] { calls += 10; }}};
        pop.calm = calm;
        GameObject* go = GameObject::Create("panel");
        auto* anim = go->AddComponent<engine::Animation>();
        anim->AddClip(pop);
        ASSERT_TRUE(anim->Play("S1"));
        EXPECT_TRUE(anim->IsPlaying("S1"));
        float largest = 0;
        // 30 frames are 0.5 s, longer than either version, so a late or repeated event would still
        // be counted.
        for (int i = 0; i < 30; ++i) {
            h.Step();
            largest = std::max(largest, go->transform()->localScale().x);
        }
        EXPECT_EQ(calls, reduced ? 10 : 1);
        EXPECT_EQ(largest > 1.01f, !reduced);
    }
}

// A decorative skeleton clip holds the setup pose with less motion, yet ends
// when it always did; a clip that is not decoration moves as ever.
TEST(ReducedMotion, ADecorativeSkeletonClipStandsStillButLastsAsLong) {
    // The three keys make a pulse of 0.5 s: setup scale, double size at 0.25 s, setup scale again.
    engine::SkeletonKey rest;
    engine::SkeletonKey peak;
    peak.time = 0.25f;
    peak.scale = {2, 2, 1};
    engine::SkeletonKey back;
    back.time = 0.5f;
    for (bool decorative : {false, true}) {
        SCOPED_TRACE(decorative ? "decorative" : "plain");
        pipfold::test::Harness h;
        // Motion is reduced in both rounds, so the decorative flag is the only difference between
        // them.
        MotionGuard motion(true);
        GameObject* go = GameObject::Create("button");
        auto* player = go->AddComponent<engine::SkeletonAnimation>();
        player->AddClip(
            engine::SkeletonClip("click", {rest, peak, back}).SetDecorative(decorative));
        int completes = 0;
        player->onComplete = [&](const std::string&) { ++completes; };
        ASSERT_TRUE(player->SetAnimation(0, "click", false));
        float largest = 0;
        int frames = 0;
        // Ends on the first completion, or after 100 frames if none comes, which the frame check
        // then reports.
        while (completes == 0 && frames < 100) {
            h.Step();
            ++frames;
            largest = std::max(largest, go->transform()->localScale().x);
        }
        // The same length is expected in both rounds, because play may wait for the completion
        // call even when nothing is seen to move.
        EXPECT_NEAR(frames, 30, 1);
        // The plain clip doubles the scale at its peak, while the decorative one stays at the
        // setup scale, well under 1.5.
        EXPECT_EQ(largest > 1.5f, !decorative) << largest;
    }
}

}  // namespace
