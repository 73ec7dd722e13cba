/*
 * Converts a reward entry stored as a double into a 32-bit integer.
 */
#include "net/server/Commodity.h"

#include <cmath>
#include <limits>

namespace pipfold::NetWork {

std::int32_t Commodity::Truncated(const std::string& key) const {
    // Drops the fraction toward zero: 7.9 gives 7 and -7.9 gives -7. An absent key gives 0.
    double v = std::trunc(Extra(key));
    // Out-of-range values saturate rather than wrap.
    if (!(v > std::numeric_limits<std::int32_t>::min()))
        return std::isnan(v) ? 0 : std::numeric_limits<std::int32_t>::min();
    if (v >= std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v);
}

}  // namespace pipfold::NetWork
