#include "base/util/IntervalRandomTime.h"

#include "base/util/IntervalTime.h"
#include "base/util/RandomCenter.h"

namespace pipfold {

IntervalRandomTime::IntervalRandomTime(float x, float y) : time{x, y} {}

void IntervalRandomTime::RandomNextTime() {
    nextTime = GameClockNow() + RandomCenter::Instance().GetFloatRange(time[0], time[1]);
}

bool IntervalRandomTime::IsNextTime() const {
    return GameClockNow() > nextTime;
}

bool IntervalRandomTime::IsAutoNextTime() {
    if (!IsNextTime()) return false;
    RandomNextTime();
    return true;
}

}  // namespace pipfold
