#include "ProductCatalogue.h"

#include "base/payment/ProductCatalogue.h"

namespace pipfold::sandbox {

const std::vector<ProductCatalogue::Product>& ProductCatalogue::All() {
    // The packs the game's store sells, from the game's own catalogue.
    static const std::vector<Product> products = [] {
        std::vector<Product> out;
        for (const auto& row : pipfold::ProductCatalogue::rows) {
            if (row.sold()) out.push_back({row.index, row.amount, row.depositCoins, row.productId});
        }
        return out;
    }();
    return products;
}

// Returns a copy of the matching pack, or an empty optional when no pack has the id, as for -1 or
// 8.
std::optional<ProductCatalogue::Product> ProductCatalogue::Find(int chargeId) {
    for (const auto& p : All()) {
        if (p.chargeId == chargeId) return p;
    }
    return std::nullopt;
}

}  // namespace pipfold::sandbox
