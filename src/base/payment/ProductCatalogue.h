#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/payment/ProductIds.h"

namespace pipfold {

// Every product the game knows, once: the store's product table, both crediting
// tables, the sandbox's catalogue and the tests read these rows.
//
// Why one pack credits 500 coins by card and 1000 by platform purchase: the coin
// packs sold through the deposit flow (by card or PayPal, the only way the game
// sells anything) give 100 coins a dollar, all eight alike. The platform
// purchasing service is started but never asked to sell; its table only honours
// a purchase the platform itself reports for one of its listings, and those
// listings were named, and sold, for the coins in their identifiers (the
// identifier of the $5 pack says 1000). The two tables keep their separate
// amounts on purpose; neither is a slip of the other.
struct ProductCatalogue {
    struct Row {
        const char* productId;
        // The crediting log line: "ProcessPurchaseAndroid: PASS" or "ProcessPurchase: PASS".
        bool androidPass;
        // The pack's place in the product table, also its commodity's charge id and
        // display position; -1 for a product the store does not sell.
        std::int32_t index;
        double amount;               // US dollars, for a sold pack
        std::int32_t depositCoins;   // credited by a confirmed deposit charge
        bool platformRow;            // has a row in the platform service's table
        std::int32_t platformCoins;  // credited by a purchase the platform service reports
        bool doubleCoins;            // sets the double-coins flag in place of coins
        bool registered;             // registered with the platform service, consumable

        [[nodiscard]] constexpr bool sold() const { return index >= 0; }
    };

    static constexpr std::array<Row, 13> rows = {{
        {ProductIds::kProductIDRemovesAdvertisment, false, -1, 0, 0, true, 0, false, false},
        {ProductIds::kProductIDDoubleCoins, false, -1, 0, 0, true, 0, true, false},
        {ProductIds::kProductID1000Coins, false, -1, 0, 1000, true, 1000, false, false},
        {ProductIds::kProductID4000Coins, false, -1, 0, 4000, true, 4000, false, false},
        {ProductIds::kProductID20000Coins, false, -1, 0, 20000, true, 20000, false, false},
        {ProductIds::kProductIDoubleCoinsInAndroid, true, 0, 5.0, 0, true, 0, true, true},
        {ProductIds::kProductI1000CoinsInAndroid, true, 1, 5.0, 500, true, 1000, false, true},
        {ProductIds::kProductI4000CoinsInAndroid, true, 2, 10.0, 1000, true, 4000, false, true},
        {ProductIds::kProductI20000CoinsInAndroid, true, 3, 20.0, 2000, true, 20000, false, true},
        {ProductIds::kProductI5000CoinsInAndroid, true, 4, 50.0, 5000, false, 0, false, false},
        {ProductIds::kProductI10000CoinsInAndroid, true, 5, 100.0, 10000, false, 0, false, false},
        {ProductIds::kProductI20000NewCoinsInAndroid, true, 6, 200.0, 20000, false, 0, false,
         false},
        {ProductIds::kProductI50000CoinsInAndroid, true, 7, 500.0, 50000, false, 0, false, false},
    }};

    // The row of `productId`, compared exactly; null when there is none.
    [[nodiscard]] static constexpr const Row* Find(std::string_view productId) {
        for (const Row& row : rows) {
            if (productId == row.productId) return &row;
        }
        return nullptr;
    }
    // The sold pack of `index` (its charge id); null when there is none.
    [[nodiscard]] static constexpr const Row* Sold(std::int32_t index) {
        for (const Row& row : rows) {
            if (row.sold() && row.index == index) return &row;
        }
        return nullptr;
    }
};

}  // namespace pipfold
