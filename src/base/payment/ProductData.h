#pragma once

#include <cstdint>
#include <string>

namespace pipfold {

// One row of the product table. The number in a product id is not its coin
// count: the coins are here.
struct ProductData {
    std::int32_t index = 0;  // also the charge id and display position of its commodity
    double amount = 0;       // US dollars
    std::int32_t coinCount = 0;
    std::string productId;
};

}  // namespace pipfold
