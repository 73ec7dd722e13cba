/*
 * Serves a fixed table of coin packs, built on first use and shared by all callers as a read-only
 * list. Find() searches that table by charge id, so both functions see the same data.
 */
#include "ProductCatalogue.h"

namespace pipfold::sandbox {

const std::vector<ProductCatalogue::Product>& ProductCatalogue::All() {
    static const std::vector<Product> products = {
        {0, 5.0, 0, "com.brightloam.pipfold_double.coins"},
        {1, 5.0, 500, "com.brightloam.pipfold_1000.coin"},
        {2, 10.0, 1000, "com.brightloam.pipfold_4000.coins"},
        {3, 20.0, 2000, "com.brightloam.pipfold_20000.coins"},
        {4, 50.0, 5000, "com.brightloam.pipfold_5000.coin"},
        {5, 100.0, 10000, "com.brightloam.pipfold_10000.coin"},
        {6, 200.0, 20000, "com.brightloam.pipfold_20000_new.coins"},
        {7, 500.0, 50000, "com.brightloam.pipfold_50000.coins"},
    };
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
