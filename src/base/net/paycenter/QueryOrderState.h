#pragma once

#include <cstdint>

namespace pipfold::NetWorkPayC {

// The states an order query answers with.
enum class QueryOrderState : std::int32_t {
    Creat = 0,
    Paying = 1,
    PayFailed = 2,
    PaySuccess = 3,
    PayBacking = 4,
    PayBacked = 5,
    PayCancel = 9,
};

}  // namespace pipfold::NetWorkPayC
