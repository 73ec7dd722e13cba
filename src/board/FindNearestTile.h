#pragma once

#include "board/DistancedTile.h"
#include "engine/Vector3.h"

namespace pipfold {

// The board tile nearest to a world point, occupied or not.
class FindNearestTile {
  public:
    // Ties keep the tile listed first; an empty board list gives no tile at
    // an infinite distance.
    [[nodiscard]] static DistancedTile find(engine::Vector3 dropPosition);
};

}  // namespace pipfold
