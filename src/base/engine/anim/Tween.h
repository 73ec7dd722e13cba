#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/engine/Color.h"
#include "base/engine/Vector3.h"
#include "base/engine/anim/Ease.h"
#include "base/engine/anim/Space.h"

namespace engine {

class GameObject;
class Object;
class SpriteRenderer;
struct TweenCore;

// A running tween, and the factories that start them:
//
//   Tween::MoveTo(piece, home, 40).SetSpeedBased().OnComplete([this] { CleanData(); });
//   Tween::ScaleY(bubble, 1, 0.3f).SetEase(Ease::OutBack);
//
// A tween moves from wherever its target is when its delay has passed. It is
// advanced after the task phase of each frame by game time (unscaled on request),
// starting with the frame in which it was made. Ease is linear unless set. A
// tween whose target (or colour owner) is destroyed ends silently, without its
// completion call. Handles are cheap to copy and may outlive the tween.
class Tween {
  public:
    using ColorGetter = std::function<Color()>;
    using ColorSetter = std::function<void(Color)>;

    Tween() = default;

    // Position (world by default). A path starts at the object's position and
    // runs straight through each point in turn, at an even pace along its length.
    static Tween MoveTo(GameObject* target, Vector3 to, float seconds, Space space = Space::World);
    static Tween MovePath(GameObject* target, std::vector<Vector3> points, float seconds,
                          Space space = Space::World);
    // Euler angles in degrees; RotateTo takes the shorter way round on each axis.
    static Tween RotateTo(GameObject* target, Vector3 euler, float seconds,
                          Space space = Space::World);
    static Tween RotateBy(GameObject* target, Vector3 delta, float seconds,
                          Space space = Space::World);
    // Local scale: all axes, uniform, or one axis leaving the others alone.
    static Tween ScaleTo(GameObject* target, Vector3 scale, float seconds);
    static Tween ScaleTo(GameObject* target, float uniform, float seconds);
    static Tween ScaleX(GameObject* target, float x, float seconds);
    static Tween ScaleY(GameObject* target, float y, float seconds);
    static Tween ScaleZ(GameObject* target, float z, float seconds);
    // Sprite tint; AlphaTo changes alpha only.
    static Tween ColorTo(SpriteRenderer* renderer, Color to, float seconds);
    static Tween AlphaTo(SpriteRenderer* renderer, float alpha, float seconds);
    // Any colour reached through a getter and a setter (UI images, texts,
    // skeleton tints). `owner` (an object or component) bounds the tween's life
    // and is what StopAll finds; the functions are only called while it lives.
    static Tween ColorTo(Object* owner, ColorGetter get, ColorSetter set, Color to, float seconds);
    static Tween AlphaTo(Object* owner, ColorGetter get, ColorSetter set, float alpha,
                         float seconds);
    // A plain number from `from` to `to`, handed to `set` every frame.
    static Tween Value(Object* owner, float from, float to, float seconds,
                       std::function<void(float)> set);

    // Ends every tween of `target` (colour tweens of its components included).
    // With `complete` they jump to their end values and make their completion
    // calls. Returns how many were stopped.
    static int StopAll(GameObject* target, bool complete = false);
    [[nodiscard]] static bool IsTweening(GameObject* target);

    // Setters apply while the tween has not begun; ease works at any time.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Reads the seconds given to the factory as units per second instead: for a
    // move, duration = path length / speed (degrees, scale or colour units for the others).
    Tween& SetSpeedBased(bool speedBased = true);
    Tween& SetUnscaledTime(bool unscaled = true);
    // Only decoration (a fade, a bubble popping up): while motion is reduced
    // (engine::Motion) it takes at most kCalmSeconds and does not overshoot.
    static constexpr float kCalmSeconds = 0.1f;
    Tween& SetDecorative(bool decorative = true);
    Tween& OnComplete(std::function<void()> fn);

    void Stop(bool complete = false);
    // Running or waiting for its delay.
    [[nodiscard]] bool IsActive() const;
    // Seconds the tween takes once begun (known after its delay for speed-based ones).
    [[nodiscard]] float duration() const;

  private:
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}
    static Tween Start(std::shared_ptr<TweenCore> core);
    [[nodiscard]] TweenCore* Pending() const;

    std::weak_ptr<TweenCore> core_;
};

}  // namespace engine
