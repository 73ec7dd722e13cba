/*
 * Checks the order in which frame systems tick: by phase, and within one phase by first use. A
 * system joins an engine when System is first called for its type, and each Probe then writes one
 * letter per tick into a list shared through g_ticks. The tests vary the order of first use,
 * including use from inside a running tick, and compare the letters of whole frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/engine/Engine.h"
#include "base/engine/FrameSystem.h"
#include "support/Harness.h"

namespace {

using engine::FramePhase;
using Ticks = std::vector<std::string>;

// Points at the running fixture's list. Probe and Spreader write through it without a null check,
// so they may tick only between SetUp and TearDown.
Ticks* g_ticks = nullptr;

// A system of a given phase that writes its name when it ticks.
template <FramePhase P, char Name>
struct Probe : engine::FrameSystem {
    // The phase is part of the type, so two probes in one phase, such as TweenA and TweenB, are
    // still separate systems to the engine.
    [[nodiscard]] FramePhase phase() const override { return P; }
    void Tick(float, float) override { g_ticks->push_back(std::string(1, Name)); }
};

using Ui = Probe<FramePhase::UiEvents, 'U'>;
using Net = Probe<FramePhase::Network, 'N'>;
using TweenA = Probe<FramePhase::Tweens, 'T'>;
using TweenB = Probe<FramePhase::Tweens, 't'>;
using Anim = Probe<FramePhase::Animations, 'A'>;

class FrameSystemTest : public ::testing::Test {
  protected:
    void SetUp() override { g_ticks = &ticks; }
    void TearDown() override { g_ticks = nullptr; }
    Ticks ticks;
};

TEST_F(FrameSystemTest, SystemsTickByPhaseWhateverWasUsedFirst) {
    using Use = std::function<void(engine::Engine&)>;
    // The result is not needed; the call itself is what adds the system.
    const Use ui = [](engine::Engine& e) { e.System<Ui>(); };
    const Use net = [](engine::Engine& e) { e.System<Net>(); };
    const Use tweenA = [](engine::Engine& e) { e.System<TweenA>(); };
    const Use tweenB = [](engine::Engine& e) { e.System<TweenB>(); };
    const Use anim = [](engine::Engine& e) { e.System<Anim>(); };
    struct Case {
        const char* name;
        std::vector<Use> firstUse;
        Ticks expected;
    };
    // The last two cases differ in which tween comes first, and only "T" and "t" change places. A
    // sort by phase that did not keep equal entries in order could fail here.
    const Case cases[] = {
        {"in phase order", {ui, net, tweenA, anim}, {"U", "N", "T", "A"}},
        {"reversed", {anim, tweenA, net, ui}, {"U", "N", "T", "A"}},
        {"network before the UI", {net, anim, ui, tweenA}, {"U", "N", "T", "A"}},
        // One phase keeps the order of first use.
        {"two tweens, A first", {tweenA, anim, ui, tweenB}, {"U", "T", "t", "A"}},
        {"two tweens, B first", {tweenB, anim, tweenA, ui}, {"U", "t", "T", "A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, as first use counts only once per engine.
        pipfold::test::Harness h;
        for (const Use& use : c.firstUse) use(h.engine());
        ticks.clear();
        h.Step();
        EXPECT_EQ(ticks, c.expected);
        ticks.clear();
        // A second frame shows that ticking does not disturb the order.
        h.Step();
        EXPECT_EQ(ticks, c.expected) << "the same every frame";
    }
}

// A completion handler may be the first to use another system (a tween to close
// a panel, say). The tick in progress must carry on over its own list.
struct Spreader : engine::FrameSystem {
    [[nodiscard]] FramePhase phase() const override { return FramePhase::Network; }
    void Tick(float, float) override {
        g_ticks->push_back("N");
        // Tick receives no engine, so the system asks for the current one.
        auto& e = engine::Engine::Current();
        // This runs again on every tick, but later calls find the system already there: the second
        // frame below shows each letter once.
        e.System<Ui>();
        e.System<TweenA>();
        e.System<TweenB>();
        e.System<Anim>();
    }
};

TEST_F(FrameSystemTest, ASystemFirstUsedDuringATickStartsNextFrameInItsPhase) {
    pipfold::test::Harness h;
    h.engine().System<Spreader>();
    h.Step();
    // Tweens and Animations come after Network, yet their new systems also wait for the next
    // frame, just like Ui, whose phase has already passed.
    EXPECT_EQ(ticks, (Ticks{"N"}));
    ticks.clear();
    h.Step();
    EXPECT_EQ(ticks, (Ticks{"U", "N", "T", "t", "A"}));
}

}  // namespace
