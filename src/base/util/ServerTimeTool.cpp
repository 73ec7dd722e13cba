/*
 * Runs two clocks, server time and login time, each from a base in seconds and the engine's real
 * time when that base was stored. A reading adds the real time passed since: a base of 1000 stored
 * at 5 reads 1007 at 12. The state is static, so all callers share it, and until a base is stored
 * a reading is just the engine's real time.
 */
#include "base/util/ServerTimeTool.h"

#include <cmath>
#include <limits>

#include "base/engine/Engine.h"
#include "base/engine/Time.h"

namespace pipfold {

double ServerTimeTool::RealtimeNow() {
    // The engine's clock is a float; it is widened as it is read.
    return engine::Engine::CurrentOrNull()
               ? static_cast<double>(engine::Time::realtimeSinceStartup())
               : 0.0;
}

std::int32_t ServerTimeTool::RoundHalfEven(double seconds) {
    double r = std::nearbyint(seconds);  // the default rounding mode: ties to even
    // Limits are checked before the cast, since converting a double that int32 can't hold is
    // undefined.
    if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

void ServerTimeTool::Set(double stss) {
    // Storing the same base again would renew only its start moment and turn the clock back by the
    // time already passed.
    if (stss > 0 && stss != serverTimeSpanSeconds) {
        serverTimeSpanSeconds = stss;
        realtimeSinceStartup = RealtimeNow();
    }
}

double ServerTimeTool::ServerTimeSpanSeconds() {
    return serverTimeSpanSeconds + (RealtimeNow() - realtimeSinceStartup);
}

std::int32_t ServerTimeTool::ServerTimeSpanSecondsInt32() {
    return RoundHalfEven(ServerTimeSpanSeconds());
}

// Unlike Set, takes any value and restarts the count on each call.
void ServerTimeTool::SetLogin(double stss) {
    serverLoginTimeSpanSeconds = stss;
    realtimeLoginSinceStartup = RealtimeNow();
}

double ServerTimeTool::ServerLoginTimeSpanSeconds() {
    return serverLoginTimeSpanSeconds + (RealtimeNow() - realtimeLoginSinceStartup);
}

std::tm ServerTimeTool::TimeSpanToDateTime(double _timeSpan) {
    // Floor, not truncation, so -0.5 falls in second -1 rather than 0.
    auto t = static_cast<std::time_t>(std::floor(_timeSpan));
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

std::tm ServerTimeTool::ServerTimeToLocalDateTime() {
    auto t = static_cast<std::time_t>(std::floor(ServerTimeSpanSeconds()));
    std::tm tm{};
    gmtime_r(&t, &tm);
    return tm;
}

}  // namespace pipfold
