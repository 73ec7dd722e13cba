#pragma once

#include "rules/RandomSource.h"
#include "rules/ValueRange.h"

namespace pipfold::rules {

class Board;

// Deals pieces: how many dice the next one has and the value of each die.
class Dealer {
  public:
    // A drawn maximum is drawn again below the top when a draw from 0 to
    // 100 is at most this; 0 counts as the default.
    static constexpr int kSpiderProbability = 80;
    // A pair may come when a draw from 0 to 100 is at most this.
    static constexpr int kCompoundPercentage = 67;
    // A range of one value has no other to give: the redraws stop here and
    // the repeat stands. Any range of two values or more ends them long before.
    static constexpr int kMostDraws = 64;

    // One draw from the range, the maximum mostly replaced by a lower value.
    [[nodiscard]] static int DrawValue(RandomSource& random, const ValueRange& range,
                                       int spiderProbability);
    // A new die's value: never the value drawn just before it; becomes the last drawn.
    [[nodiscard]] static int DrawDieValue(RandomSource& random, ValueRange& range,
                                          int spiderProbability);
    // How many dice the next piece has, 1 or 2. Draws once whatever `type`
    // is; type 0 is always one die, a pair needs room for one.
    [[nodiscard]] static int DrawPieceSize(RandomSource& random, const Board& board, int type,
                                           int compoundPercentage);
};

}  // namespace pipfold::rules
