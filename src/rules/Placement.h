#pragma once

#include <optional>
#include <vector>

#include "rules/Board.h"

namespace pipfold::rules {

// Where one die of a released piece would land: its nearest tile (none on a
// board without tiles) and how far the die is from it.
struct Landing {
    std::optional<Cell> cell;
    float distance = 0;
};

// Whether a released piece lands.
class Placement {
  public:
    // The farthest a die may be from its tile and still land on it.
    static constexpr float kMinDropDistance = 0.45f;

    // One die: its tile empty and near enough. Two: two different empty
    // tiles, the first die near enough (the second follows it). No die, no drop.
    [[nodiscard]] static bool Accepts(const Board& board, const std::vector<Landing>& landing,
                                      float minDropDistance);
};

}  // namespace pipfold::rules
