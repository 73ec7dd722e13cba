#pragma once

namespace engine {

// When in a frame a system ticks, earliest first. The frame systems run
// together between the task phase and LateUpdate; this fixes their order so it
// does not depend on which one a scene happened to use first.
enum class FramePhase {
    // Clicks, drags and typing, first: they act on the scene as the player last saw it.
    UiEvents,
    // HTTP completions, after the input: a click on "cancel" in the same frame as
    // the answer is seen by the completion handler, whichever scene is running.
    Network,
    // After input and completions, so motion either of them starts moves this frame.
    Tweens,
    // Last: a clip's offset lands on top of where the tweens put an object.
    Animations,
};

// An engine-wide service ticked once per frame in its phase; systems of one
// phase tick in the order they were first used.
class FrameSystem {
  public:
    virtual ~FrameSystem() = default;
    [[nodiscard]] virtual FramePhase phase() const = 0;
    virtual void Tick(float deltaTime, float unscaledDeltaTime) = 0;
};

}  // namespace engine
