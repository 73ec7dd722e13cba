/*
 * Names the store's products as compile-time strings that act as lookup keys. ProductCatalogue
 * gives each one a row and finds it by whole-string comparison, so a single changed character
 * makes the lookup return null.
 */
#pragma once

namespace pipfold {

// The thirteen store identifiers. Compared exactly: their separators and
// endings differ from one to the next and must stay as they are.
struct ProductIds {
    static constexpr const char* kProductIDRemovesAdvertisment =
        "com.brightloam.pipfold.remove_advertisments";
    static constexpr const char* kProductIDDoubleCoins = "com.brightloam.pipfold.double_coins";
    static constexpr const char* kProductID1000Coins = "com.brightloam.pipfold.1000_coins";
    static constexpr const char* kProductID4000Coins = "com.brightloam.pipfold.4000_coins";
    static constexpr const char* kProductID20000Coins = "com.brightloam.pipfold.20000_coins";
    // Easily confused with kProductIDDoubleCoins, which belongs to an unsold row; this one is sold
    // at index 0.
    static constexpr const char* kProductIDoubleCoinsInAndroid =
        "com.brightloam.pipfold_double.coins";
    static constexpr const char* kProductI1000CoinsInAndroid = "com.brightloam.pipfold_1000.coin";
    static constexpr const char* kProductI4000CoinsInAndroid = "com.brightloam.pipfold_4000.coins";
    static constexpr const char* kProductI20000CoinsInAndroid =
        "com.brightloam.pipfold_20000.coins";
    static constexpr const char* kProductI5000CoinsInAndroid = "com.brightloam.pipfold_5000.coin";
    static constexpr const char* kProductI10000CoinsInAndroid = "com.brightloam.pipfold_10000.coin";
    // The "_new" part keeps this apart from the other 20000 pack: that one costs 20 dollars for
    // 2000 deposit coins, this one 200 dollars for 20000.
    static constexpr const char* kProductI20000NewCoinsInAndroid =
        "com.brightloam.pipfold_20000_new.coins";
    static constexpr const char* kProductI50000CoinsInAndroid =
        "com.brightloam.pipfold_50000.coins";
};

}  // namespace pipfold
