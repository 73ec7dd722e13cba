#include "ui/deposit/pack/PackLabel.h"

#include "base/payment/FunctionDefine.h"
#include "core/text/LanguageHelper.h"

namespace pipfold {

int PackLabel::Coins(const NetWork::Commodity& pack) {
    // The product table is what the credit follows; the commodity's own
    // figure only for a pack the table does not know.
    auto row = FunctionDefine::ProductDataDict.find(pack.productId);
    if (row != FunctionDefine::ProductDataDict.end()) return row->second.coinCount;
    return static_cast<int>(pack.RewardDiamond());
}

// The texts keep English fallbacks: a label is never empty for want of a table.
std::string PackLabel::Thousands(int n) {
    return LanguageHelper::Number(n);
}

std::string PackLabel::Name(int coins, bool doubleCoins) {
    if (doubleCoins) return LanguageHelper::GetString("double_Coins", "Double Coins");
    return LanguageHelper::Format("pack_coins", Thousands(coins), "{0} coins");
}

std::string PackLabel::Added(int coins, bool doubleCoins) {
    if (doubleCoins) return LanguageHelper::GetString("double_added", "Double Coins are yours");
    if (coins <= 0) return {};
    return LanguageHelper::Format("pack_added", Thousands(coins), "{0} coins added");
}

bool PackLabel::IsDoubleCoins(const NetWork::Commodity& pack) {
    // The one row of the table that grants no coins.
    auto row = FunctionDefine::ProductDataDict.find(pack.productId);
    return row != FunctionDefine::ProductDataDict.end() && row->second.coinCount == 0;
}

std::string PackLabel::Name(const NetWork::Commodity& pack) {
    if (IsDoubleCoins(pack)) return Name(0, true);
    const int coins = Coins(pack);
    return coins > 0 ? Name(coins, false) : LanguageHelper::GetString("coins", "Coins");
}

std::string PackLabel::Added(const NetWork::Commodity& pack) {
    return Added(Coins(pack), IsDoubleCoins(pack));
}

}  // namespace pipfold
