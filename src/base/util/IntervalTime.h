#pragma once

namespace pipfold {

// Answers true at most once per interval of game time.
class IntervalTime {
  public:
    explicit IntervalTime(float _interval);
    IntervalTime(float start_interval, float _interval);

    // True when now is strictly past nextTime; then the next one is an interval away.
    [[nodiscard]] bool IsNextTime();
    // Makes the next test succeed.
    void ForceNextTime() { nextTime = 0; }

    float interval;
    float nextTime;
};

// Game time in seconds since start (0 outside a running engine).
[[nodiscard]] float GameClockNow();

}  // namespace pipfold
