/*
 * Turns a pack into the texts that name it and confirm it. The overloads taking a commodity look
 * up its coin count and double-coins state by product id, then pass these to the overloads taking
 * plain values, which build the words.
 */
#include "deposit/PackLabel.h"

#include "store/FunctionDefine.h"

namespace pipfold {

int PackLabel::Coins(const NetWork::Commodity& pack) {
    // The product table is what the credit follows; the commodity's own
    // figure only for a pack the table does not know.
    auto row = FunctionDefine::ProductDataDict.find(pack.productId);
    if (row != FunctionDefine::ProductDataDict.end()) return row->second.coinCount;
    return static_cast<int>(pack.RewardDiamond());
}

std::string PackLabel::Thousands(int n) {
    const std::string digits = std::to_string(n);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const std::size_t left = digits.size() - i;
        // The check for '-' keeps a comma from following the sign: "-123456" becomes "-123,456",
        // not "-,123,456".
        if (i > 0 && left % 3 == 0 && digits[i - 1] != '-') out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

std::string PackLabel::Name(int coins, bool doubleCoins) {
    if (doubleCoins) return "Double Coins";
    std::string name = Thousands(coins);
    name.append(" coins");
    return name;
}

std::string PackLabel::Added(int coins, bool doubleCoins) {
    if (doubleCoins) return "Double Coins are yours";
    // Without coins there is nothing to announce, and the caller gets an empty string.
    if (coins <= 0) return {};
    std::string added = Name(coins, false);
    added.append(" added");
    return added;
}

bool PackLabel::IsDoubleCoins(const NetWork::Commodity& pack) {
    // The one row of the table that grants no coins.
    auto row = FunctionDefine::ProductDataDict.find(pack.productId);
    // A pack missing from the table is not double coins, even if its own reward is 0; Name then
    // calls it "Coins".
    return row != FunctionDefine::ProductDataDict.end() && row->second.coinCount == 0;
}

std::string PackLabel::Name(const NetWork::Commodity& pack) {
    if (IsDoubleCoins(pack)) return Name(0, true);
    const int coins = Coins(pack);
    return coins > 0 ? Name(coins, false) : "Coins";
}

std::string PackLabel::Added(const NetWork::Commodity& pack) {
    return Added(Coins(pack), IsDoubleCoins(pack));
}

}  // namespace pipfold
