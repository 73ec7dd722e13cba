/*
 * Limits how often something happens by keeping a deadline in game time and moving it on only when
 * a test succeeds.
 */
#include "base/util/IntervalTime.h"

#include "base/engine/Engine.h"
#include "base/engine/Time.h"

namespace pipfold {

float GameClockNow() {
    return engine::Engine::CurrentOrNull() ? engine::Time::time() : 0.f;
}

IntervalTime::IntervalTime(float _interval)
    : interval(_interval), nextTime(GameClockNow() + _interval) {}

IntervalTime::IntervalTime(float start_interval, float _interval)
    : interval(_interval), nextTime(GameClockNow() + start_interval) {}

bool IntervalTime::IsNextTime() {
    float now = GameClockNow();
    if (now > nextTime) {
        // Counted from now, not from the old deadline: with interval 2 and deadline 10, a test at
        // 15 sets 17, so missed intervals don't pile up.
        nextTime = now + interval;
        return true;
    }
    return false;
}

}  // namespace pipfold
