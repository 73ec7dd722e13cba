/*
 * Steps a tile up and lets the range of new dice grow behind it, one value at a time.
 */
#include "rules/ValueRange.h"

#include <algorithm>

namespace pipfold::rules {

void ValueRange::Reset() {
    lastDrawn = 0;
    top = start;
}

void ValueRange::RaiseTopFor(int value) {
    if (top < value) RaiseTop();
}

void ValueRange::RaiseTop() {
    top = std::clamp(top + 1, minimum, maximum);
}

ValueRange::Promotion ValueRange::Promote(int tileValue) {
    Promotion p;
    p.reached = tileValue + 1;
    // With maximum 7, a tile of 7 becomes 8, the bomb value, while top stays at 7.
    p.tileValue = std::clamp(p.reached, minimum, maximum + 1);
    RaiseTopFor(p.tileValue);
    return p;
}

}  // namespace pipfold::rules
