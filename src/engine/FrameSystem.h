#pragma once

namespace engine {

// An engine-wide service ticked once per frame between the task phase and
// LateUpdate (tweens, animation players).
class FrameSystem {
  public:
    virtual ~FrameSystem() = default;
    virtual void Tick(float deltaTime, float unscaledDeltaTime) = 0;
};

}  // namespace engine
