#include "base/util/HighIntervalTime.h"

#include "base/util/IntervalTime.h"

namespace pipfold {

bool HighIntervalTime::IsNextTime() {
    float now = GameClockNow();
    float d = now - nextTime;
    if (d >= 0) {
        nextTime = now + interval - d;
        return true;
    }
    return false;
}

}  // namespace pipfold
