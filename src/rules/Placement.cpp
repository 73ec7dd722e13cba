/*
 * Checks that a released piece has free tiles to land on, without changing the board.
 */
#include "rules/Placement.h"

namespace pipfold::rules {

bool Placement::Accepts(const Board& board, const std::vector<Landing>& landing,
                        float minDropDistance) {
    if (landing.empty()) return false;
    const std::optional<Cell>& a = landing[0].cell;
    // A distance exactly equal to the limit still lands.
    if (!a || !board.IsEmpty(*a) || landing[0].distance > minDropDistance) return false;
    if (landing.size() == 1) return true;
    const std::optional<Cell>& b = landing[1].cell;
    return b && *a != *b && board.IsEmpty(*b);
}

}  // namespace pipfold::rules
