#pragma once

#include <memory>
#include <vector>

#include "base/engine/FrameSystem.h"
#include "base/engine/anim/TweenCore.h"

namespace engine {

class GameObject;

// Runs every tween of one engine, once per frame after the task phase. Game
// code uses Tween; this is the bookkeeping behind it.
class TweenSystem final : public FrameSystem {
  public:
    [[nodiscard]] static TweenSystem& Of(Engine& engine);

    [[nodiscard]] FramePhase phase() const override { return FramePhase::Tweens; }
    void Tick(float deltaTime, float unscaledDeltaTime) override;

    // A tween added during Tick (from a completion call) first moves next frame.
    void Add(std::shared_ptr<TweenCore> tween);
    // Ends the tweens of `target`; with `complete` they jump to their end
    // values and make their completion calls, in the order they were started.
    int StopAll(const GameObject* target, bool complete);
    // Ends one tween the same way.
    static void Stop(TweenCore& tween, bool complete);
    [[nodiscard]] bool IsTweening(const GameObject* target) const;
    // Tweens still running or waiting for their delay.
    [[nodiscard]] int activeCount() const;

  private:
    static void Advance(TweenCore& tween, double step);
    static void Begin(TweenCore& tween);
    static void Apply(TweenCore& tween, float eased);
    static void ApplyEnd(TweenCore& tween);
    static void Finish(TweenCore& tween);
    template <class F>
    void ForEachLive(F&& fn) const;

    std::vector<std::shared_ptr<TweenCore>> tweens_;
    std::vector<std::shared_ptr<TweenCore>> added_;
    bool ticking_ = false;
};

}  // namespace engine
