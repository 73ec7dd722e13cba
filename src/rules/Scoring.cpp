/*
 * Turns a score into coins, rounding down before doubling: 103 pays 25, 50 or 103.
 */
#include "rules/Scoring.h"

namespace pipfold::rules {

int Scoring::CoinReward(int score, bool doubleCoins, bool watchedAd) {
    const int base = BaseReward(score);
    if (doubleCoins && watchedAd) return score;
    if (doubleCoins || watchedAd) return base * 2;
    return base;
}

}  // namespace pipfold::rules
