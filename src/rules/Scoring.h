#pragma once

namespace pipfold::rules {

// Score and coins.
class Scoring {
  public:
    // A merge scores every die of the group at its value before the merge.
    [[nodiscard]] static int MergeScore(int value, int dice) { return value * dice; }
    // The coins a finished game pays: a quarter of the score, doubled by the
    // double-coins product or a watched ad, the whole score with both.
    [[nodiscard]] static int CoinReward(int score, bool doubleCoins, bool watchedAd);
    // The coins the settlement shows: the reward without product or ad.
    [[nodiscard]] static int BaseReward(int score) { return score / 4; }
    // Coins a player who never saw the tutorial gets with the first game.
    static constexpr int kFirstGameGift = 20;
};

}  // namespace pipfold::rules
