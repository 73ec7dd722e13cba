/*
 * Draws the size and die values of a piece from the random source it is given, keeping its only
 * memory between draws in range.lastDrawn.
 */
#include "rules/Dealer.h"

#include "rules/Board.h"

namespace pipfold::rules {

int Dealer::DrawValue(RandomSource& random, const ValueRange& range, int spiderProbability) {
    const int v = random.Range(range.minimum, range.top + 1);
    const int p = spiderProbability == 0 ? kSpiderProbability : spiderProbability;
    if (v == range.maximum) {
        // With the default 80, the draws 0 to 80 replace the maximum, 81 of 101; the second range
        // leaves out the top.
        const int r = random.Range(0, 101);
        if (p >= r) return random.Range(range.minimum, range.top);
    }
    return v;
}

int Dealer::DrawDieValue(RandomSource& random, ValueRange& range, int spiderProbability) {
    int v = DrawValue(random, range, spiderProbability);
    for (int draws = 1; draws < kMostDraws && v == range.lastDrawn; ++draws) {
        v = DrawValue(random, range, spiderProbability);
    }
    range.lastDrawn = v;
    return v;
}

int Dealer::DrawPieceSize(RandomSource& random, const Board& board, int type,
                          int compoundPercentage) {
    // Drawn before the board is looked at, so each call uses up exactly one random number.
    const int r = random.Range(0, 101);
    const bool mayBeDouble = r <= compoundPercentage && board.HasDoubleSpot();
    return type == 0 || !mayBeDouble ? 1 : 2;
}

}  // namespace pipfold::rules
