#pragma once

namespace pipfold {

// Intervals drawn at random between two bounds (game seconds).
class IntervalRandomTime {
  public:
    IntervalRandomTime(float x, float y);

    void RandomNextTime();
    [[nodiscard]] bool IsNextTime() const;
    // IsNextTime, rescheduling at random when it succeeds.
    [[nodiscard]] bool IsAutoNextTime();

    float time[2];
    float nextTime = 0;
};

}  // namespace pipfold
