#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace pipfold::sandbox {

// The coin packs the game sells, read from its catalogue; the charge id is the
// pack's index.
class ProductCatalogue {
  public:
    struct Product {
        int chargeId;
        double amount;
        int coins;
        std::string_view productId;
    };
    [[nodiscard]] static const std::vector<Product>& All();
    [[nodiscard]] static std::optional<Product> Find(int chargeId);
};

}  // namespace pipfold::sandbox
