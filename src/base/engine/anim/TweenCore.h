#pragma once

#include <functional>
#include <vector>

#include "base/engine/Color.h"
#include "base/engine/GameObject.h"
#include "base/engine/Object.h"
#include "base/engine/Ref.h"
#include "base/engine/Vector3.h"
#include "base/engine/anim/Ease.h"
#include "base/engine/anim/Space.h"

namespace engine {

// The state of one tween, owned by the TweenSystem and edited through Tween
// handles. Start values are read when the delay has passed, so a tween queued
// behind another one starts from wherever the first one left the object.
struct TweenCore {
    enum class Kind { Position, Euler, Scale, Color, Alpha, Value };

    Kind kind = Kind::Position;
    // The object whose tweens StopAll finds; may differ from `life` for
    // colour tweens of a component.
    Ref<GameObject> target;
    // Once this is destroyed the tween ends without its completion call.
    Ref<Object> life;
    Space space = Space::World;
    Ease ease = Ease::Linear;
    // Seconds, or units per second when speedBased.
    float durationOrSpeed = 0;
    bool speedBased = false;
    bool unscaled = false;
    // Only decoration: shortened and without overshoot while motion is reduced.
    bool decorative = false;
    double delayLeft = 0;

    // Position: the points to pass through; the start is put in front on begin.
    std::vector<Vector3> path;
    std::vector<float> pathLengths;  // cumulative, same size as path
    // Euler and Scale: end values; `axes` picks the components that move.
    Vector3 from;
    Vector3 to;
    Vector3 finalValue;
    bool axes[3] = {true, true, true};
    bool relative = false;
    bool shortestAngle = false;
    // Color and Alpha.
    std::function<Color()> getColor;
    std::function<void(Color)> setColor;
    Color colorFrom;
    Color colorTo;
    // Value.
    float valueFrom = 0;
    float valueTo = 0;
    std::function<void(float)> setValue;

    std::function<void()> onComplete;

    bool begun = false;
    bool done = false;
    double duration = 0;
    double elapsed = 0;
};

}  // namespace engine
