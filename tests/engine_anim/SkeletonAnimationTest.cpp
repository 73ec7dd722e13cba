/*
 * Plays short keyed clips on a SkeletonAnimation and checks the pose and colour it gives to its
 * object, frame by frame. Clip values are relative to a setup pose, which is what the game itself
 * last set: offsets and rotations are added to it, while scales and colours multiply it. Tests
 * step the harness at 60 frames a second and compare with values worked out by hand. They also
 * cover completion calls, clips shared between players, inactive or destroyed players and time
 * scale. The last test samples a clip directly, with no player or harness.
 */
#include "base/engine/anim/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/SpriteRenderer.h"
#include "base/engine/Time.h"
#include "base/engine/Transform.h"
#include "base/engine/anim/AnimationSystem.h"
#include "base/engine/anim/Tween.h"
#include "support/Harness.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::SkeletonAnimation;
using engine::SkeletonClip;
using engine::SkeletonData;
using engine::SkeletonKey;
using engine::Vector3;

// Wide enough for the float error of summed frame times, yet far smaller than one frame of
// movement in these clips.
constexpr float kBoneEps = 1e-3f;

void ExpectNearBone(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, kBoneEps);
    EXPECT_NEAR(a.y, b.y, kBoneEps);
    EXPECT_NEAR(a.z, b.z, kBoneEps);
}

// A one-second wobble: out to a peak at 0.5 s and back.
SkeletonClip Wobble(const std::string& name) {
    // At 0.25 s, half way to the peak, the clip gives an offset of 0.5, a turn of 15 degrees, a
    // scale of 1.5 and a colour of (1, 0.5, 0.5, 0.75). The expected numbers in the tests below
    // build on these.
    SkeletonKey rest;
    SkeletonKey peak;
    peak.time = 0.5f;
    peak.offset = {0, 1, 0};
    peak.rotation = 30;
    peak.scale = {2, 2, 1};
    peak.color = Color(1, 0, 0, 0.5f);
    SkeletonKey back;
    back.time = 1;
    return SkeletonClip(name, {back, peak, rest});  // any order: sorted by time
}

// Ends away from the setup pose, to show that a clip played once holds it.
SkeletonClip Lean(const std::string& name) {
    SkeletonKey rest;
    SkeletonKey end;
    end.time = 0.5f;
    end.rotation = -20;
    end.offset = {1, 0, 0};
    return SkeletonClip(name, {rest, end});
}

// Gives each test a fresh harness and a way to make players with the same setup pose and clips.
class SkeletonAnimationTest : public ::testing::Test {
  protected:
    // The setup pose is deliberately not neutral: a moved, half-size object with a half-red
    // sprite. A clip that overwrote the pose instead of building on it would give different
    // numbers. "tip" lasts 1 s and "H" 0.5 s.
    SkeletonAnimation* MakePlayer(const char* name = "face") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetLocalPosition({2, 3, 0});
        go->transform()->SetLocalScale({0.5f, 0.5f, 1});
        sprite = go->AddComponent<engine::SpriteRenderer>();
        sprite->color = Color(0.5f, 1, 1, 1);
        auto* player = go->AddComponent<SkeletonAnimation>();
        player->AddClip(Wobble("tip"));
        player->AddClip(Lean("H"));
        return player;
    }

    pipfold::test::Harness h;
    // Belongs to the player made last; a second MakePlayer call replaces it.
    engine::SpriteRenderer* sprite = nullptr;
};

// A lap is 60 frames, checked at a quarter, at the peak and at the end. The second lap must give
// the same numbers, which fails if offsets pile up on the previous pose.
TEST_F(SkeletonAnimationTest, LoopedClipOffsetsFromTheSetupPoseAndRepeats) {
    SkeletonAnimation* p = MakePlayer();
    std::vector<std::string> completes;
    p->onComplete = [&](const std::string& n) { completes.push_back(n); };
    ASSERT_TRUE(p->SetAnimation(0, "tip", true));
    EXPECT_EQ(p->currentAnimationName(), "tip");
    engine::Transform* t = p->transform();
    for (int lap = 0; lap < 2; ++lap) {
        SCOPED_TRACE(lap);
        h.Step(15);  // a quarter of the lap: half way to the peak
        // Setup y 3 plus half the peak offset of 1.
        ExpectNearBone(t->localPosition(), {2, 3.5f, 0});
        EXPECT_NEAR(t->localEulerAngles().z, 15, kBoneEps);
        // Setup scale 0.5 times the clip's 1.5.
        ExpectNearBone(t->localScale(), {0.75f, 0.75f, 1});
        // Setup red 0.5 times a clip red of 1; green is 1 times 0.5 and alpha 1 times 0.75.
        EXPECT_NEAR(sprite->color.r, 0.5f, kBoneEps);
        EXPECT_NEAR(sprite->color.g, 0.5f, kBoneEps);
        EXPECT_NEAR(sprite->color.a, 0.75f, kBoneEps);
        h.Step(15);
        ExpectNearBone(t->localScale(), {1, 1, 1});
        h.Step(30);
        EXPECT_EQ(completes.size(), static_cast<size_t>(lap + 1));
    }
    EXPECT_EQ(completes, (std::vector<std::string>{"tip", "tip"}));
    // A looping clip calls onComplete at the end of each lap but does not count as complete.
    EXPECT_FALSE(p->IsComplete());
}

TEST_F(SkeletonAnimationTest, ClipPlayedOnceHoldsItsLastPoseAndCompletesOnce) {
    SkeletonAnimation* p = MakePlayer();
    int completes = 0;
    p->onComplete = [&](const std::string&) { ++completes; };
    p->SetAnimation(0, "H", false);
    // The clip is 30 frames long, so 29 frames leave it one short of its end.
    h.Step(29);
    EXPECT_FALSE(p->IsComplete());
    h.Step(1);
    EXPECT_TRUE(p->IsComplete());
    h.Step(30);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(p->currentAnimationName(), "H");
    // Setup x 2 plus the final offset of 1, still held 30 frames after the end. The angle stays
    // -20 and is not wrapped to 340.
    ExpectNearBone(p->transform()->localPosition(), {3, 3, 0});
    EXPECT_NEAR(p->transform()->localEulerAngles().z, -20, kBoneEps);

    // Played again it starts over from the setup pose, not from the held one.
    p->SetAnimation(0, "H", false);
    // Half way gives 2 + 0.5. Starting from the held pose would give 3.5 instead.
    h.Step(15);
    ExpectNearBone(p->transform()->localPosition(), {2.5f, 3, 0});
    EXPECT_NEAR(p->transform()->localEulerAngles().z, -10, kBoneEps);
}

TEST_F(SkeletonAnimationTest, SetToSetupPoseRestoresWhatTheGameSet) {
    SkeletonAnimation* p = MakePlayer();
    p->SetAnimation(0, "tip", true);
    h.Step(20);
    p->SetToSetupPose();
    // Compared exactly, because the saved values have to come back without rounding drift.
    EXPECT_EQ(p->transform()->localPosition(), Vector3(2, 3, 0));
    EXPECT_EQ(p->transform()->localScale(), Vector3(0.5f, 0.5f, 1));
    EXPECT_EQ(p->transform()->localEulerAngles(), Vector3(0, 0, 0));
    EXPECT_EQ(sprite->color, Color(0.5f, 1, 1, 1));

    // The clip carries on, and values the game writes become the new setup pose.
    h.Step(10);  // the peak
    ExpectNearBone(p->transform()->localPosition(), {2, 4, 0});
    // Written while the object shows the peak pose. The player has to take these values as the new
    // base, not as part of its own animation.
    p->transform()->SetLocalPosition({-5, 0, 0});
    p->transform()->SetLocalScale({0.8f, 0.8f, 1});
    h.Step(15);
    // Frame 45 is half way back from the peak: 0 + 0.5 for y, and 0.8 times 1.5 = 1.2 for the
    // scale.
    ExpectNearBone(p->transform()->localPosition(), {-5, 0.5f, 0});
    ExpectNearBone(p->transform()->localScale(), {1.2f, 1.2f, 1});
    // Clearing the track ends the clip but must not lose the setup pose, which is restored just
    // below with the values the game wrote last.
    p->ClearTrack(0);
    EXPECT_EQ(p->currentAnimationName(), "");
    p->SetToSetupPose();
    EXPECT_EQ(p->transform()->localPosition(), Vector3(-5, 0, 0));
    EXPECT_EQ(p->transform()->localScale(), Vector3(0.8f, 0.8f, 1));
}

// No clip is playing here: the player's own colour still multiplies the sprite's setup colour.
TEST_F(SkeletonAnimationTest, TintFadesThroughAGetterSetterTween) {
    SkeletonAnimation* p = MakePlayer();
    engine::Tween::ColorTo(
        p, [p] { return p->color; }, [p](Color c) { p->color = c; }, Color(0, 0, 0, 1), 0.5f);
    h.Step(15);
    // The tint and the sprite are checked in the same frame. A sprite one frame behind its tint
    // would show a red of about 0.267 instead of 0.25.
    EXPECT_NEAR(p->color.r, 0.5f, kBoneEps);
    EXPECT_NEAR(sprite->color.r, 0.25f, kBoneEps);  // setup red 0.5 × tint 0.5
    EXPECT_NEAR(sprite->color.g, 0.5f, kBoneEps);
    h.Step(15);
    EXPECT_EQ(sprite->color, Color(0, 0, 0, 1));
}

// Both players share one SkeletonData. After 30 frames "HC" is at the wobble's peak of 30 degrees
// on a, and at the lean's end of -20 on b.
TEST_F(SkeletonAnimationTest, SharedClipsUnknownNamesAndOtherTracks) {
    auto dice = std::make_shared<SkeletonData>();
    dice->AddClip(Wobble("idle"));
    dice->AddClip(Wobble("HC"));
    SkeletonAnimation* a = MakePlayer("a");
    SkeletonAnimation* b = MakePlayer("b");
    a->skeletonData = dice;
    b->skeletonData = dice;
    b->AddClip(Lean("HC"));  // its own clip wins over the shared one
    EXPECT_TRUE(a->SetAnimation(0, "HC", false));
    EXPECT_TRUE(b->SetAnimation(0, "HC", false));
    h.Step(30);
    EXPECT_NEAR(a->transform()->localEulerAngles().z, 30, kBoneEps);
    EXPECT_NEAR(b->transform()->localEulerAngles().z, -20, kBoneEps);

    engine::LogCapture log;
    EXPECT_FALSE(a->SetAnimation(0, "nope", true));
    // "idle" does exist in the shared data, so this call is refused because of the track number:
    // only track 0 plays.
    EXPECT_FALSE(a->SetAnimation(1, "idle", true));
    EXPECT_TRUE(log.Contains("nope"));
    // A refused call leaves the running clip and its time as they were.
    EXPECT_EQ(a->currentAnimationName(), "HC");
    EXPECT_NEAR(a->trackTime(), 0.5f, kBoneEps);
}

TEST_F(SkeletonAnimationTest, CompletionMayStartTheNextClip) {
    SkeletonAnimation* p = MakePlayer();
    // The name check matters because "tip" loops and calls this at the end of each lap; without it
    // the clip would be started over from inside its own completion.
    p->onComplete = [p](const std::string& n) {
        if (n == "H") p->SetAnimation(0, "tip", true);
    };
    p->SetAnimation(0, "H", false);
    h.Step(30);
    // The clip set inside the callback must survive the rest of that update, and must not be
    // marked complete by the one that just ended.
    EXPECT_EQ(p->currentAnimationName(), "tip");
    EXPECT_FALSE(p->IsComplete());
    h.Step(15);
    // "tip" replaces the lean "H" held; both are offsets from the same setup pose.
    ExpectNearBone(p->transform()->localPosition(), {2, 3.5f, 0});
    EXPECT_NEAR(p->transform()->localEulerAngles().z, 15, kBoneEps);
}

// "H" lasts 0.5 s and trackTime is never taken past 0.3 s, so each check reads a clip that is
// still running.
TEST_F(SkeletonAnimationTest, OnlyActivePlayersAdvanceAndDestroyedOnesDrop) {
    SkeletonAnimation* p = MakePlayer();
    SkeletonAnimation* gone = MakePlayer("gone");
    auto& system = engine::AnimationSystem::Of(h.engine());
    EXPECT_EQ(system.playerCount(), 2);
    p->SetAnimation(0, "H", false);
    gone->SetAnimation(0, "tip", true);
    h.Step(6);
    p->gameObject()->SetActive(false);
    GameObject::Destroy(gone->gameObject());
    h.Step(30);
    // Six frames ran before the object was switched off, and the 30 after it added nothing.
    EXPECT_NEAR(p->trackTime(), 0.1f, kBoneEps);
    // The inactive player still counts; only the destroyed one has left the system.
    EXPECT_EQ(system.playerCount(), 1);
    // Time resumes from 0.1 s, without catching up on the frames missed.
    p->gameObject()->SetActive(true);
    h.Step(6);
    EXPECT_NEAR(p->trackTime(), 0.2f, kBoneEps);

    // Unscaled players keep time when the game is stopped.
    engine::Time::SetTimeScale(0);
    h.Step(6);
    EXPECT_NEAR(p->trackTime(), 0.2f, kBoneEps);
    // The flag takes effect on a clip already playing, with no new SetAnimation call.
    p->unscaledTime = true;
    h.Step(6);
    EXPECT_NEAR(p->trackTime(), 0.3f, kBoneEps);
}

// A stepped way reaches both ends exactly and shows only its few shades between.
TEST(SkeletonClipSteps, ASteppedWayTakesOnlyItsFewValuesAndEndsOnItsKeys) {
    SkeletonKey from;
    from.ease = engine::Ease::InOutSine;
    // Red goes from 1 to 0.6 in four steps of 0.1, giving five values. The steps are even although
    // the ease is curved, so they must be applied after the ease. Stepping the time first would
    // make the second value about 0.94 instead of 0.9.
    from.steps = 4;
    SkeletonKey to;
    to.time = 1;
    to.color = Color(0.6f, 0.2f, 1, 1);
    SkeletonClip clip("tip", {from, to});
    std::vector<float> reds;
    for (int i = 0; i <= 100; ++i) {
        float r = clip.Sample(static_cast<float>(i) / 100).color.r;
        // Records a value only when it differs from the last one, so a plateau of many samples
        // adds one entry.
        if (reds.empty() || std::abs(r - reds.back()) > 1e-6f) reds.push_back(r);
    }
    // Stops here on a wrong count, since the check by index below assumes one entry per step.
    ASSERT_EQ(reds.size(), 5u) << "one value per step and both ends";
    for (size_t i = 0; i < reds.size(); ++i) {
        EXPECT_NEAR(reds[i], 1 - 0.1f * static_cast<float>(i), kBoneEps) << i;
    }
    // Smooth by default: a hundred samples, a hundred shades.
    from.steps = 0;
    SkeletonClip smooth("tip", {from, to});
    EXPECT_NE(smooth.Sample(0.3f).color.r, smooth.Sample(0.31f).color.r);
}

}  // namespace
