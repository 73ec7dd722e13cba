#pragma once

#include <cstdint>
#include <ctime>

namespace pipfold {

// The clock of every request timestamp: a Unix time stored once plus the
// engine's real time elapsed since it was stored, so a later change of the
// device clock does not move it.
class ServerTimeTool {
  public:
    inline static double serverTimeSpanSeconds = 0;
    inline static double realtimeSinceStartup = 0;
    inline static double serverLoginTimeSpanSeconds = 0;
    inline static double realtimeLoginSinceStartup = 0;

    // Stores `stss` when it is positive and differs from the stored value.
    static void Set(double stss);
    [[nodiscard]] static double ServerTimeSpanSeconds();
    // Rounded to the nearest integer, halves to even.
    [[nodiscard]] static std::int32_t ServerTimeSpanSecondsInt32();
    static void SetLogin(double stss);
    [[nodiscard]] static double ServerLoginTimeSpanSeconds();
    // 1970-01-01 UTC plus the seconds, as local time.
    [[nodiscard]] static std::tm TimeSpanToDateTime(double _timeSpan);
    // 1970-01-01 UTC plus ServerTimeSpanSeconds, in UTC.
    [[nodiscard]] static std::tm ServerTimeToLocalDateTime();

    // The engine's real time since start (0 without a running engine).
    [[nodiscard]] static double RealtimeNow();
    [[nodiscard]] static std::int32_t RoundHalfEven(double seconds);
};

}  // namespace pipfold
