#pragma once

namespace pipfold {

// Drift-free interval: a late tick shortens the next wait, so the average rate stays exact.
class HighIntervalTime {
  public:
    explicit HighIntervalTime(float _interval) : interval(_interval) {}

    [[nodiscard]] bool IsNextTime();

    float interval;
    float nextTime = 0;
};

}  // namespace pipfold
