#pragma once

#include <string>

#include "base/net/server/Commodity.h"

namespace pipfold {

// What a buyer reads about the pack being paid for: two packs may cost the
// same, so the price alone does not tell them apart.
struct PackLabel {
    // "500 coins", "12,000 coins" or "Double Coins".
    [[nodiscard]] static std::string Name(const NetWork::Commodity& pack);
    // The notice once it is paid: "500 coins added", "Double Coins are yours".
    [[nodiscard]] static std::string Added(const NetWork::Commodity& pack);
    // The same for what a credit grants: `coins`, or double coins.
    [[nodiscard]] static std::string Name(int coins, bool doubleCoins);
    // Empty when the credit grants nothing to tell.
    [[nodiscard]] static std::string Added(int coins, bool doubleCoins);
    // The coins the pack grants, as the store credits them; 0 for double coins.
    [[nodiscard]] static int Coins(const NetWork::Commodity& pack);
    // The double-coins pack, pictured as two coins as in the store.
    [[nodiscard]] static bool IsDoubleCoins(const NetWork::Commodity& pack);
    // "12,000"
    [[nodiscard]] static std::string Thousands(int n);
};

}  // namespace pipfold
