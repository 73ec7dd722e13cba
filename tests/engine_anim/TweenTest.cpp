/*
 * Runs tweens on objects, sprites and plain values, and checks where they are after a known number
 * of frames. A tween is made by a static call on Tween, tuned through chained setters and then
 * advanced by the harness step; the returned handle can query or stop it. Most tests share a
 * fixture with one harness at 60 frames a second, so expected values follow from frames / 60 and
 * the ease. The tests also fix the rules around the end of a tween: the exact final value, one
 * completion call, and no call after a plain stop or a destroyed target. The final test repeats
 * the timing at other frame rates.
 */
#include "base/engine/anim/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/engine/Component.h"
#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/SpriteRenderer.h"
#include "base/engine/Time.h"
#include "base/engine/Transform.h"
#include "base/engine/anim/TweenSystem.h"
#include "support/Harness.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::Space;
using engine::SpriteRenderer;
using engine::Tween;
using engine::Vector3;

// For values in mid-flight, which carry float error. End values are mostly compared exactly, since
// a tween has to write its target itself.
constexpr float kEps = 1e-3f;

void ExpectNear(Vector3 a, Vector3 b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Gives each test its own harness, so tweens left running by one test are not stepped by the next.
class TweenTest : public ::testing::Test {
  protected:
    // The position is in world space and is set after parenting, so under a moved or scaled parent
    // the local position comes out different.
    static GameObject* Make(const char* name, Vector3 position = {},
                            engine::Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetPosition(position);
        return go;
    }
    // Counts the tweens still held by this harness's engine, whatever their target.
    int Active() { return engine::TweenSystem::Of(h.engine()).activeCount(); }

    pipfold::test::Harness h;
};

// Frames are 1/60 s; a tween made between frames has run k/60 s after k frames.
TEST_F(TweenTest, MoveFollowsEachEaseAndEndsExactlyOnTarget) {
    // Includes curves that leave the range 0 to 1 on either side and one that never quite reaches
    // 1, so neither clamping nor trusting the curve at the end would pass.
    const Ease eases[] = {Ease::Linear, Ease::OutExpo, Ease::InBack, Ease::OutBack, Ease::InQuad};
    for (Ease ease : eases) {
        SCOPED_TRACE(static_cast<int>(ease));
        GameObject* go = Make("mover", {1, 2, 0});
        int completions = 0;
        Tween tw =
            Tween::MoveTo(go, {11, 2, 0}, 1.f).SetEase(ease).OnComplete([&] { ++completions; });
        // k is the total number of frames so far, while each round steps only 15 more. The object
        // starts at x = 1 and travels 10, hence 1 + 10 times the eased value.
        for (int k : {15, 30, 45}) {
            h.Step(15);
            ExpectNear(go->transform()->position(),
                       {1 + 10 * engine::EaseValue(ease, k / 60.f), 2, 0});
        }
        EXPECT_TRUE(tw.IsActive());
        EXPECT_EQ(completions, 0);
        h.Step(15);
        // Exact, even for exponential out whose curve stops short of 1.
        EXPECT_EQ(go->transform()->position(), Vector3(11, 2, 0));
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tw.IsActive());
        // Further frames must not call the completion again.
        h.Step(5);
        EXPECT_EQ(completions, 1);
        // Clears this ease's object away before the next round makes its own.
        GameObject::DestroyImmediate(go);
    }
}

TEST_F(TweenTest, WorldAndLocalSpace) {
    // With the parent at x = 5 and scale 2, a local x of 0 is world 5 and a local x of 1 is world
    // 7.
    GameObject* parent = Make("parent", {5, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* world = Make("world", {5, 0, 0}, parent->transform());
    GameObject* local = Make("local", {5, 0, 0}, parent->transform());
    // The same start is moved in two ways: this one goes from world 5 to 9, the next from local 0
    // to 1.
    Tween::MoveTo(world, {9, 0, 0}, 0.5f);
    Tween::MoveTo(local, {1, 0, 0}, 0.5f, Space::Local);
    h.Step(15);
    ExpectNear(world->transform()->position(), {7, 0, 0});
    ExpectNear(local->transform()->localPosition(), {0.5f, 0, 0});
    h.Step(15);
    ExpectNear(world->transform()->position(), {9, 0, 0});
    // World 9 seen from the parent is (9 - 5) / 2 = 2, and the local tween's end is 5 + 2 * 1 = 7
    // in the world.
    ExpectNear(world->transform()->localPosition(), {2, 0, 0});
    ExpectNear(local->transform()->position(), {7, 0, 0});
}

TEST_F(TweenTest, SpeedBasedDurationIsPathLengthOverSpeed) {
    // Straight glide home: 20 units at 40 per second.
    GameObject* piece = Make("piece", {0, 0, 0});
    bool home = false;
    // With SetSpeedBased the third argument is a speed, not a time: 20 units at 40 per second last
    // 0.5 s, or 30 frames.
    Tween glide =
        Tween::MoveTo(piece, {0, -20, 0}, 40).SetSpeedBased().OnComplete([&] { home = true; });
    h.Step(15);
    EXPECT_FLOAT_EQ(glide.duration(), 0.5f);
    ExpectNear(piece->transform()->position(), {0, -10, 0});
    h.Step(14);
    EXPECT_FALSE(home);
    h.Step(1);
    EXPECT_TRUE(home);

    // A path: up 3, then right 4 (7 units) at 14 per second, even pace along it.
    GameObject* flyer = Make("flyer", {0, 0, 0});
    // The list leaves out the starting point, so the first leg runs from the object's own
    // position. Its length of 3 counts towards the 7 units, and 7 / 14 gives 0.5 s.
    Tween fly = Tween::MovePath(flyer, {{0, 3, 0}, {4, 3, 0}}, 14).SetSpeedBased();
    h.Step(6);  // 1.4 units: still on the first leg
    ExpectNear(flyer->transform()->position(), {0, 1.4f, 0});
    h.Step(9);  // 3.5 units: half a unit into the second leg
    ExpectNear(flyer->transform()->position(), {0.5f, 3, 0});
    EXPECT_FLOAT_EQ(fly.duration(), 0.5f);
    h.Step(15);
    EXPECT_EQ(flyer->transform()->position(), Vector3(4, 3, 0));
    EXPECT_FALSE(fly.IsActive());

    // Already there: ends on the next frame with its completion call.
    GameObject* idle = Make("idle", {1, 1, 0});
    bool done = false;
    // A path of length 0 has a duration of 0. It must still finish and call back, or a caller
    // waiting for the piece to arrive would be stuck.
    Tween::MoveTo(idle, {1, 1, 0}, 40).SetSpeedBased().OnComplete([&] { done = true; });
    h.Step();
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, TimedPathWithEaseSpreadsTheCurveOverTheWholeLength) {
    // The bomb's flight: up one unit, then to the skill button, 1.5 s, exponential out.
    GameObject* bomb = Make("bomb", {0, 0, 0});
    // The ease is applied to the distance along the whole path and not to each leg, so the object
    // does not slow down at the corner.
    Tween::MovePath(bomb, {{0, 1, 0}, {3, 5, 0}}, 1.5f).SetEase(static_cast<Ease>(16));
    const float total = 1 + 5;  // 1 up, then a 3-4-5 leg
    h.Step(9);                  // 0.15 s
    // After 9 of 90 frames the curve gives 1 - 2^-1 = 0.5, so s is 3. That is 2 units past the
    // corner on the 5-unit leg, which puts the bomb at x = 3 * 2 / 5 = 1.2 and y = 1 + 4 * 2 / 5 =
    // 2.6.
    float s = total * engine::EaseValue(Ease::OutExpo, 0.1f);
    ASSERT_GT(s, 1.f);  // past the corner already
    ExpectNear(bomb->transform()->position(), {3 * (s - 1) / 5, 1 + 4 * (s - 1) / 5, 0});
    // Frame 90 is the end. The position is exact although the curve itself stops at about 0.999.
    h.Step(81);
    EXPECT_EQ(bomb->transform()->position(), Vector3(3, 5, 0));
}

TEST_F(TweenTest, DelayWaitsAndStartsFromWhereTheObjectIsThen) {
    GameObject* go = Make("go", {0, 0, 0});
    // The delay is 30 frames. The start position has to be read when it is over, not when the
    // tween is made.
    Tween tw = Tween::MoveTo(go, {10, 0, 0}, 1.f).SetDelay(0.5f);
    h.Step(29);
    EXPECT_EQ(go->transform()->position(), Vector3(0, 0, 0));
    EXPECT_TRUE(tw.IsActive());
    go->transform()->SetPosition({4, 0, 0});  // moved by the game while waiting
    h.Step(1);                                // delay over, nothing run yet
    ExpectNear(go->transform()->position(), {4, 0, 0});
    h.Step(30);
    // Half way from 4 to 10. A start position taken at creation would give 5.
    ExpectNear(go->transform()->position(), {7, 0, 0});
    h.Step(30);
    EXPECT_EQ(go->transform()->position(), Vector3(10, 0, 0));
}

TEST_F(TweenTest, CompletionsRunInStartOrderAndMayChainTweens) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    std::vector<std::string> order;
    // b is started before a and both end on frame 30, so the expected order follows the start and
    // not the names. The turn is started last but ends first, on frame 15.
    Tween::ScaleTo(b, 2.f, 0.5f).OnComplete([&] { order.push_back("b"); });
    Tween::ScaleTo(a, 2.f, 0.5f).OnComplete([&] { order.push_back("a"); });
    Tween::RotateTo(a, {0, 0, 90}, 0.25f).OnComplete([&] { order.push_back("a-turn"); });
    h.Step(30);
    EXPECT_EQ(order, (std::vector<std::string>{"a-turn", "b", "a"}));

    // The help bubble: grow with back out, wait 2 s, shrink with back in, hide.
    GameObject* bubble = Make("bubble");
    bubble->transform()->SetLocalScale({1, 0, 1});
    bool hidden = false;
    // The second tween is made inside the first one's completion, and its delay counts from that
    // frame. The whole chain takes 18 frames to grow, 120 to wait and 12 to shrink.
    Tween::ScaleY(bubble, 1, 0.3f).SetEase(Ease::OutBack).OnComplete([&] {
        Tween::ScaleY(bubble, 0, 0.2f).SetEase(Ease::InBack).SetDelay(2.f).OnComplete([&] {
            hidden = true;
            bubble->SetActive(false);
        });
    });
    h.Step(12);  // 0.2 s: back out has overshot
    // 12 of 18 frames are two thirds of the way, where back out is already above 1.
    EXPECT_NEAR(bubble->transform()->localScale().y, engine::EaseValue(Ease::OutBack, 0.2f / 0.3f),
                kEps);
    EXPECT_GT(bubble->transform()->localScale().y, 1.f);
    // ScaleY leaves the other axes alone.
    EXPECT_EQ(bubble->transform()->localScale().x, 1.f);
    h.Step(6);  // 0.3 s
    EXPECT_EQ(bubble->transform()->localScale().y, 1.f);
    h.Step(120);  // 2.3 s: the wait is over, the shrink not begun
    EXPECT_EQ(bubble->transform()->localScale().y, 1.f);
    h.Step(6);  // 0.1 s into back in: dipped above 1 first
    // Back in is about -0.088 at the half, and since the height runs from 1 to 0 this shows as
    // about 1.088.
    EXPECT_NEAR(bubble->transform()->localScale().y, 1 - engine::EaseValue(Ease::InBack, 0.5f),
                kEps);
    EXPECT_FALSE(hidden);
    h.Step(6);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(bubble->transform()->localScale(), Vector3(1, 0, 1));
    EXPECT_FALSE(bubble->activeSelf());
}

TEST_F(TweenTest, StopAllStopsOrCompletesOnlyThatObjectsTweens) {
    GameObject* go = Make("go");
    GameObject* other = Make("other");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    std::vector<std::string> calls;
    Tween::MoveTo(go, {10, 0, 0}, 1).OnComplete([&] { calls.push_back("move"); });
    // The target is the sprite component, yet the tween counts as one of its object's, so
    // StopAll(go) finds it too.
    Tween::AlphaTo(sprite, 0, 1).OnComplete([&] { calls.push_back("alpha"); });
    Tween::MoveTo(other, {10, 0, 0}, 1).OnComplete([&] { calls.push_back("other"); });
    h.Step(30);
    EXPECT_TRUE(Tween::IsTweening(go));
    // Returns how many tweens were stopped. Without the second argument they stay where they are
    // and their completions are not called.
    EXPECT_EQ(Tween::StopAll(go), 2);
    EXPECT_FALSE(Tween::IsTweening(go));
    Vector3 stoppedAt = go->transform()->position();
    float stoppedAlpha = sprite->color.a;
    h.Step(60);
    EXPECT_EQ(go->transform()->position(), stoppedAt);
    EXPECT_EQ(sprite->color.a, stoppedAlpha);
    // Only the untouched object's tween ran to its end.
    EXPECT_EQ(calls, std::vector<std::string>{"other"});

    // Completing: end values now, calls in start order, a delayed one included;
    // a tween started from one of those calls is new and keeps running.
    calls.clear();
    // The completion starts another tween on the same object while StopAll is still working
    // through that object's tweens.
    Tween::ScaleTo(go, 3.f, 1).OnComplete([&] {
        calls.push_back("scale");
        Tween::MoveTo(go, {0, 0, 0}, 1);
    });
    Tween::RotateTo(go, {0, 0, 45}, 1).SetDelay(5).OnComplete([&] { calls.push_back("turn"); });
    h.Step(10);
    // Returns 2, so the move started from the callback is neither counted nor completed.
    EXPECT_EQ(Tween::StopAll(go, true), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"scale", "turn"}));
    EXPECT_EQ(go->transform()->localScale(), Vector3(3, 3, 3));
    // The turn was still waiting out its 5 s delay, yet completing it applies its end value as
    // well.
    EXPECT_EQ(go->transform()->eulerAngles(), Vector3(0, 0, 45));
    EXPECT_TRUE(Tween::IsTweening(go));
    h.Step(60);
    EXPECT_EQ(go->transform()->position(), Vector3(0, 0, 0));
    // The late move has no completion of its own, so the list keeps its two entries.
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TweenTest, HandleStopsItsOwnTween) {
    GameObject* go = Make("go");
    bool called = false;
    Tween a = Tween::MoveTo(go, {10, 0, 0}, 1).OnComplete([&] { called = true; });
    // A second tween on the same object, to show that a handle stops only its own.
    Tween b = Tween::ScaleTo(go, 2.f, 1);
    h.Step(30);
    // With true, the end value is applied and the completion called at once, halfway through the
    // tween.
    a.Stop(true);
    EXPECT_TRUE(called);
    EXPECT_EQ(go->transform()->position(), Vector3(10, 0, 0));
    EXPECT_FALSE(a.IsActive());
    EXPECT_TRUE(b.IsActive());
    a.Stop(true);  // stopping twice calls nothing twice
    b.Stop();
    EXPECT_FALSE(Tween::IsTweening(go));
}

// Covers a tween whose object is destroyed and one whose target component is destroyed while the
// object lives on. Both must end without calling back, since callbacks may use what is gone.
TEST_F(TweenTest, DestroyedTargetEndsSilently) {
    GameObject* go = Make("go");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    GameObject* lives = Make("lives");
    auto* fading = lives->AddComponent<SpriteRenderer>();
    int calls = 0;
    Tween move = Tween::MoveTo(go, {10, 0, 0}, 1).OnComplete([&] { ++calls; });
    Tween::ColorTo(sprite, Color::black(), 1).OnComplete([&] { ++calls; });
    Tween fade = Tween::ColorTo(fading, Color::black(), 1).OnComplete([&] { ++calls; });
    h.Step(10);
    GameObject::Destroy(go);  // gone at the end of this frame
    // Removes only the component; its object stays alive for the StopAll check below.
    GameObject::DestroyImmediate(fading);
    // 100 frames in all, well past the 60 that the tweens would have needed to complete.
    h.Step(90);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(Active(), 0);
    // The surviving object has no tween left, so even a completing stop finds nothing to call.
    EXPECT_EQ(Tween::StopAll(lives, true), 0);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, GameTimeByDefaultUnscaledOnRequest) {
    GameObject* scaled = Make("scaled");
    GameObject* unscaled = Make("unscaled");
    // At time scale 0 game time stands still: the first tween waits at its start while the
    // unscaled one runs its full second.
    engine::Time::SetTimeScale(0);
    Tween::MoveTo(scaled, {10, 0, 0}, 1);
    Tween::MoveTo(unscaled, {10, 0, 0}, 1).SetUnscaledTime();
    h.Step(60);
    EXPECT_EQ(scaled->transform()->position(), Vector3(0, 0, 0));
    EXPECT_EQ(unscaled->transform()->position(), Vector3(10, 0, 0));
    // The waiting tween is not lost. At double speed 15 frames are 0.5 s of game time, half of its
    // move.
    engine::Time::SetTimeScale(2);
    h.Step(15);
    ExpectNear(scaled->transform()->position(), {5, 0, 0});
    h.Step(15);
    EXPECT_EQ(scaled->transform()->position(), Vector3(10, 0, 0));
}

TEST_F(TweenTest, RotateToTakesTheShortWayAndRotateByDoesNot) {
    GameObject* piece = Make("piece");
    Tween::RotateTo(piece, {0, 0, 90}, 0.5f);
    h.Step(15);
    ExpectNear(piece->transform()->eulerAngles(), {0, 0, 45});
    h.Step(15);
    EXPECT_EQ(piece->transform()->eulerAngles(), Vector3(0, 0, 90));

    GameObject* wrap = Make("wrap");
    wrap->transform()->SetEulerAngles({0, 0, 350});
    // From 350 to 10 the short way is 20 degrees forward through 360, not 340 back. Half way is
    // therefore 360, and the angle is not wrapped to 0.
    Tween::RotateTo(wrap, {0, 0, 10}, 0.5f);
    h.Step(15);
    ExpectNear(wrap->transform()->eulerAngles(), {0, 0, 360});
    h.Step(15);
    // The end is written as the 10 that was asked for, not as the 370 reached by counting on.
    EXPECT_EQ(wrap->transform()->eulerAngles(), Vector3(0, 0, 10));

    GameObject* spin = Make("spin");
    // A relative turn keeps its full amount. Taking the short way would reduce 360 degrees to no
    // turn at all.
    Tween::RotateBy(spin, {0, 0, 360}, 1);
    h.Step(30);
    ExpectNear(spin->transform()->eulerAngles(), {0, 0, 180});
    h.Step(30);
    EXPECT_EQ(spin->transform()->eulerAngles(), Vector3(0, 0, 360));
}

TEST_F(TweenTest, PerAxisScalesRunSideBySide) {
    GameObject* go = Make("go");
    // Each tween writes only its own axis. If either wrote the whole scale, it would undo the
    // other's progress in the same frame.
    Tween::ScaleX(go, 3, 1);
    Tween::ScaleY(go, 0, 0.5f);
    h.Step(30);
    // Half way, x is 2 on its way from 1 to 3, while y has already finished its 0.5 s.
    ExpectNear(go->transform()->localScale(), {2, 0, 1});
    h.Step(30);
    EXPECT_EQ(go->transform()->localScale(), Vector3(3, 0, 1));
}

// Stands for a component that the tweens have no knowledge of; its colour is reached only through
// a getter and a setter.
struct Label : engine::Component {
    Color tint = Color::white();
};

TEST_F(TweenTest, ColourFadesOnSpritesAndOnAnyGetterSetter) {
    GameObject* go = Make("go");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->color = Color(1, 1, 1, 1);
    Tween::ColorTo(sprite, Color(0, 0.5f, 1, 0), 1);
    h.Step(30);
    // Each channel moves by itself: red from 1 to 0 is at 0.5 and green from 1 to 0.5 is at 0.75.
    EXPECT_NEAR(sprite->color.r, 0.5f, kEps);
    EXPECT_NEAR(sprite->color.g, 0.75f, kEps);
    EXPECT_NEAR(sprite->color.a, 0.5f, kEps);
    h.Step(30);
    EXPECT_EQ(sprite->color, Color(0, 0.5f, 1, 0));

    // A widget's colour: alpha only, the rest left to whoever sets it.
    GameObject* ui = Make("ui");
    auto* label = ui->AddComponent<Label>();
    label->tint = Color(0.2f, 0.4f, 0.6f, 0);
    auto get = [label] { return label->tint; };
    auto set = [label](Color c) { label->tint = c; };
    // The label comes first as the owner, which ties the tween to its object and its lifetime; get
    // and set do the actual work.
    Tween::AlphaTo(label, get, set, 1, 1);
    h.Step(30);
    // Changed by someone else in mid-fade. The tween must read the colour afresh and replace only
    // alpha; writing back a colour kept from the start would return red to 0.2.
    label->tint.r = 0.9f;
    h.Step(15);
    EXPECT_NEAR(label->tint.a, 0.75f, kEps);
    EXPECT_FLOAT_EQ(label->tint.r, 0.9f);
    // The widget's tweens belong to its object.
    EXPECT_EQ(Tween::StopAll(ui, true), 1);
    EXPECT_EQ(label->tint, Color(0.9f, 0.4f, 0.6f, 1));

    // Starts outside the range 0 to 100, so a setter that is never called cannot pass.
    float counted = -1;
    Tween::Value(label, 0, 100, 1, [&](float v) { counted = v; });
    h.Step(30);
    EXPECT_NEAR(counted, 50, kEps);
    // The label is the value's owner. Once it is gone the setter must not be called again, so the
    // count stays at 50.
    GameObject::DestroyImmediate(label);
    h.Step(30);
    EXPECT_NEAR(counted, 50, kEps);
}

// Notes where another object is at two points of each frame. watched must be set before the first
// step, because Update uses it without a check.
struct Recorder : engine::Component {
    GameObject* watched = nullptr;
    std::vector<float> inUpdate;
    std::vector<float> inLateUpdate;
    void Update() override { inUpdate.push_back(watched->transform()->position().x); }
    void LateUpdate() override { inLateUpdate.push_back(watched->transform()->position().x); }
};

TEST_F(TweenTest, TweensRunBetweenUpdateAndLateUpdate) {
    GameObject* go = Make("go");
    auto* rec = Make("rec")->AddComponent<Recorder>();
    rec->watched = go;
    // Gets the recorder's first frame out of the way; what it noted then is cleared so that index
    // 0 is the tween's first frame.
    h.Step();  // Start
    rec->inUpdate.clear();
    rec->inLateUpdate.clear();
    // 60 units in 60 frames is one unit a frame, so a reading tells directly which frame's move it
    // has seen.
    Tween::MoveTo(go, {60, 0, 0}, 1);
    h.Step(2);
    ASSERT_EQ(rec->inUpdate.size(), 2u);
    // Update still sees the previous frame's position and LateUpdate the new one: 0 then 1, and in
    // the next frame 1 then 2. Code that follows a tweened object in LateUpdate is therefore not a
    // frame behind.
    EXPECT_NEAR(rec->inUpdate[0], 0, kEps);
    EXPECT_NEAR(rec->inLateUpdate[0], 1, kEps);
    EXPECT_NEAR(rec->inUpdate[1], 1, kEps);
    EXPECT_NEAR(rec->inLateUpdate[1], 2, kEps);
}

TEST_F(TweenTest, NoTargetGivesAnInertHandle) {
    // Captures the log so that the test can require a message about the missing target.
    engine::LogCapture log;
    Tween tw =
        Tween::MoveTo(nullptr, {1, 1, 0}, 1).SetEase(Ease::OutBack).SetDelay(1).OnComplete([] {
            FAIL() << "no target, no completion";
        });
    EXPECT_FALSE(tw.IsActive());
    tw.Stop(true);
    // A default handle behaves like one without a target: stopping it does nothing and it is not
    // active.
    Tween none;
    none.Stop(true);
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(Tween::StopAll(nullptr), 0);
    EXPECT_FALSE(log.lines().empty());
    // One more frame gives a wrongly kept tween the chance to run and fail the test.
    h.Step();
}

}  // namespace

namespace {

// Float frame times add up to a hair under or over a whole second depending on
// the rate; a tween must end on the frame its time is up, never a frame late.
TEST(TweenFrameRate, EndsOnTheFrameItsTimeIsUp) {
    for (int fps : {30, 50, 60, 120}) {
        SCOPED_TRACE(fps);
        pipfold::test::Harness::Options options;
        // Each rate needs a harness of its own, because the frame length is passed in when it is
        // built.
        options.frameSeconds = 1.0 / fps;
        pipfold::test::Harness h(options);
        GameObject* go = GameObject::Create("go");
        bool done = false;
        Tween::MoveTo(go, {1, 0, 0}, 1).OnComplete([&] { done = true; });
        // One frame short of a second must not complete the tween. At 30 a second that is 29
        // frames, about 0.967 s, and the thirtieth has to end it even if the summed float time is
        // slightly below 1.
        h.Step(fps - 1);
        EXPECT_FALSE(done);
        h.Step(1);
        EXPECT_TRUE(done);
    }
}

}  // namespace
