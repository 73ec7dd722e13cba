/*
 * Holds an amount and a push flag, both zero until filled in.
 */
#pragma once

#include <cstdint>

#include "base/util/JsonHelper.h"

namespace pipfold::NetWork {

struct AdjustData {
    double amount = 0;
    std::int32_t is_push = 0;
};
PIPFOLD_JSON_DECLARE(AdjustData)

}  // namespace pipfold::NetWork
