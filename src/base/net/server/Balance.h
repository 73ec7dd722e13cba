/*
 * Keeps money, bonus and chips apart and derives the two totals callers read.
 */
#pragma once

#include <cstdint>

#include "base/util/JsonHelper.h"

namespace pipfold::NetWork {

struct Balance {
    double money = 0;
    std::int32_t chips = 0;
    double bonus = 0;

    // Money 10.5 with bonus 2 gives 12.5.
    [[nodiscard]] double Cash() const { return money + bonus; }
    [[nodiscard]] std::int32_t Diamond() const { return chips; }
};
PIPFOLD_JSON_DECLARE(Balance)

}  // namespace pipfold::NetWork
