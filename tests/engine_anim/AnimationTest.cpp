/*
 * Checks that Animation plays clips made of key tables: position, scale and alpha over time, along
 * with timed events. A test builds clips, adds them to a panel's Animation, plays one by name or
 * by default and steps the harness. The expected values rest on frames of 1/60 s, so 15 steps are
 * 0.25 s and 30 steps are the full length of the half-second clips. Poses reached along the way
 * are compared within a tolerance, while end poses are mostly compared exactly, because a finished
 * clip must land on its last key.
 */
#include "base/engine/anim/Animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/SpriteRenderer.h"
#include "base/engine/Time.h"
#include "base/engine/Transform.h"
#include "support/Harness.h"

namespace {

using engine::Animation;
using engine::AnimationClip;
using engine::GameObject;
using engine::Vector3;
using engine::WrapMode;

// Clip time is a sum of frame times, so a pose in mid-clip may be off by rounding.
constexpr float kClipEps = 1e-3f;

void ExpectNearClip(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, kClipEps);
    EXPECT_NEAR(a.y, b.y, kClipEps);
    EXPECT_NEAR(a.z, b.z, kClipEps);
}

// A panel sliding up into place, growing and fading in over half a second.
AnimationClip SlideIn(const std::string& name, WrapMode wrap = WrapMode::Once) {
    AnimationClip c(name, wrap);
    c.position = {{0, {0, -600, 0}}, {0.5f, {0, 0, 0}}};
    // The middle key overshoots to 1.1 so that a sample at 0.25 s proves the key is used; a
    // straight line from 0.5 to 1 would give 0.75 there.
    c.scale = {{0, {0.5f, 0.5f, 1}}, {0.25f, {1.1f, 1.1f, 1}}, {0.5f, {1, 1, 1}}};
    c.alpha = {{0, 0}, {0.5f, 1}};
    return c;
}

class AnimationTest : public ::testing::Test {
  protected:
    Animation* MakePanel() {
        GameObject* go = GameObject::Create("panel");
        // Clips here do not pass through this position, so a panel still at (7, 7, 0) shows that
        // its position was not written.
        go->transform()->SetLocalPosition({7, 7, 0});
        auto* anim = go->AddComponent<Animation>();
        // Alpha goes to the fixture's field instead of a sprite. Panels made in one test share
        // that field.
        anim->setAlpha = [this](float a) { alpha = a; };
        return anim;
    }

    pipfold::test::Harness h;
    // Outside the range of the clips' alpha, so a value that was not written stands out.
    float alpha = -1;
};

TEST_F(AnimationTest, PlaysKeyTablesByName) {
    Animation* a = MakePanel();
    a->AddClip(SlideIn("P1"));
    a->AddClip(SlideIn("P2"));
    ASSERT_TRUE(a->Play("P1"));
    EXPECT_TRUE(a->IsPlaying("P1"));
    EXPECT_FALSE(a->IsPlaying("P2"));
    // 15 frames are 0.25 s, half of the clip: y is halfway from -600 to 0, scale sits on its
    // middle key and alpha is 0.5.
    h.Step(15);
    engine::Transform* t = a->transform();
    ExpectNearClip(t->localPosition(), {0, -300, 0});
    ExpectNearClip(t->localScale(), {1.1f, 1.1f, 1});
    EXPECT_NEAR(alpha, 0.5f, kClipEps);
    // Frame 29 is still short of 0.5 s; frame 30 reaches it, sets the last keys exactly and stops
    // the clip.
    h.Step(14);
    EXPECT_TRUE(a->isPlaying());
    h.Step(1);
    EXPECT_EQ(t->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(alpha, 1);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(a->IsPlaying("P1"));
}

TEST_F(AnimationTest, TablesAClipLacksAreLeftAlone) {
    Animation* a = MakePanel();
    auto* sprite = a->gameObject()->AddComponent<engine::SpriteRenderer>();
    a->setAlpha = nullptr;  // falls back to the sprite
    AnimationClip fade("S2");
    // The clip has only an alpha table. Position and scale must keep the values set outside it,
    // and on the sprite only the alpha part of the colour may change.
    fade.alpha = {{0, 1}, {0.5f, 0}};
    a->AddClip(fade);
    a->transform()->SetLocalScale({3, 3, 3});
    a->Play("S2");
    h.Step(15);
    EXPECT_NEAR(sprite->color.a, 0.5f, kClipEps);
    EXPECT_EQ(sprite->color.r, 1);
    EXPECT_EQ(a->transform()->localPosition(), Vector3(7, 7, 0));
    EXPECT_EQ(a->transform()->localScale(), Vector3(3, 3, 3));
}

TEST_F(AnimationTest, WrapModes) {
    struct Case {
        WrapMode wrap;
        bool playingAfter;
        float timeAfter;  // after 0.75 s of a 0.5 s clip
        float yAfter;
    };
    // 45 frames are 0.75 s. Once stops at the end; Loop wraps to 0.75 - 0.5 = 0.25 s, where y is
    // -300; ClampForever holds the last pose but still counts as playing.
    const Case cases[] = {
        {WrapMode::Once, false, 0.5f, 0},
        {WrapMode::Loop, true, 0.25f, -300},
        {WrapMode::ClampForever, true, 0.5f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.wrap));
        Animation* a = MakePanel();
        a->AddClip(SlideIn("clip", c.wrap));
        a->Play();
        h.Step(45);
        EXPECT_EQ(a->isPlaying(), c.playingAfter);
        EXPECT_NEAR(a->time(), c.timeAfter, kClipEps);
        EXPECT_NEAR(a->transform()->localPosition().y, c.yAfter, kClipEps);
        GameObject::DestroyImmediate(a->gameObject());
    }
}

TEST_F(AnimationTest, EventsFireOncePerPassInOrder) {
    Animation* a = MakePanel();
    std::vector<std::string> calls;
    AnimationClip entry("A1");
    entry.scale = {{0, {0, 0, 1}}, {1, {1, 1, 1}}};
    // Listed out of time order on purpose: events must fire by their time, not by their place in
    // the table.
    entry.events = {{1, [&] { calls.push_back("end"); }},
                    {0, [&] { calls.push_back("start"); }},
                    {0.5f, [&] { calls.push_back("middle"); }}};
    a->AddClip(entry);
    AnimationClip loop = entry;
    loop.name = "loop";
    loop.wrapMode = WrapMode::Loop;
    a->AddClip(loop);

    a->Play("A1");
    // An event at time 0 fires in the first frame. Frame 30 reaches 0.5 s and adds the middle one;
    // the next 60 frames run past the end without firing anything twice.
    h.Step(1);
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
    h.Step(29);
    EXPECT_EQ(calls.size(), 2u);
    h.Step(60);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "middle", "end"}));

    calls.clear();
    a->Play("loop");
    // The second lap ends exactly on the last frame, and the wrap there already fires the "start"
    // of a third lap, which makes seven calls.
    h.Step(120);  // two laps
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "middle", "end", "start", "middle", "end",
                                               "start"}));
}

TEST_F(AnimationTest, AnEventMaySwitchClips) {
    Animation* a = MakePanel();
    std::vector<std::string> calls;
    AnimationClip first("A10");
    first.position = {{0, {0, 0, 0}}, {0.5f, {0, 100, 0}}};
    first.events = {{0.25f,
                     [&] {
                         calls.push_back("switch");
                         // Play is called from inside the event pass of the clip being replaced.
                         // The rest of the old clip must be dropped, so its event at 0.3 s does
                         // not fire.
                         a->Play("A2");
                     }},
                    {0.3f, [&] { calls.push_back("late"); }}};
    a->AddClip(first);
    AnimationClip second("A2");
    second.position = {{0, {50, 0, 0}}, {0.5f, {100, 0, 0}}};
    a->AddClip(second);
    a->Play("A10");
    h.Step(20);  // the switch falls in frame 15; 0.3 s would have come in frame 18
    EXPECT_EQ(calls, std::vector<std::string>{"switch"});
    EXPECT_TRUE(a->IsPlaying("A2"));
    // Five frames remain after the switch in frame 15. The second clip moves 50 units in 0.5 s,
    // that is 100 per second, so x is 50 + 100 * 5 / 60, about 58.3. A y of 0 shows that the first
    // clip no longer writes.
    ExpectNearClip(a->transform()->localPosition(), {50 + 100 * (5 / 60.f), 0, 0});
}

TEST_F(AnimationTest, DefaultClipUnknownNamesAndPlayAutomatically) {
    Animation* a = MakePanel();
    engine::LogCapture log;
    // With no clips there is nothing to play, so Play returns false. Once clips exist, the first
    // one added is the default until defaultClip names another.
    EXPECT_FALSE(a->Play());
    a->AddClip(SlideIn("P1"));
    a->AddClip(SlideIn("open"));
    EXPECT_TRUE(a->Play());
    EXPECT_TRUE(a->IsPlaying("P1"));
    a->defaultClip = "open";
    EXPECT_TRUE(a->Play());
    EXPECT_TRUE(a->IsPlaying("open"));
    // An unknown name is logged and refused, and the clip already playing goes on undisturbed.
    EXPECT_FALSE(a->Play("missing"));
    EXPECT_TRUE(log.Contains("missing"));
    EXPECT_TRUE(a->IsPlaying("open"));
    a->Stop();
    EXPECT_FALSE(a->isPlaying());

    // Takes effect when the object becomes active, so it is switched off and on again; the default
    // clip then starts without a call to Play.
    a->playAutomatically = true;
    a->gameObject()->SetActive(false);
    EXPECT_FALSE(a->isPlaying());
    a->gameObject()->SetActive(true);
    EXPECT_TRUE(a->IsPlaying("open"));
}

TEST_F(AnimationTest, UnscaledPanelsPlayWhileTheGameIsStopped) {
    Animation* scaled = MakePanel();
    Animation* unscaled = MakePanel();
    scaled->AddClip(SlideIn("P1"));
    unscaled->AddClip(SlideIn("P1"));
    unscaled->unscaledTime = true;
    // At time scale 0 the scaled panel stays at clip time 0 but still takes the pose of the first
    // key, y = -600 instead of its starting 7. The unscaled one finishes its 0.5 s in 30 frames.
    engine::Time::SetTimeScale(0);
    scaled->Play("P1");
    unscaled->Play("P1");
    h.Step(30);
    EXPECT_TRUE(scaled->isPlaying());
    EXPECT_EQ(scaled->transform()->localPosition(), Vector3(0, -600, 0));
    EXPECT_FALSE(unscaled->isPlaying());
    EXPECT_EQ(unscaled->transform()->localPosition(), Vector3(0, 0, 0));
}

}  // namespace
