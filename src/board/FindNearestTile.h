#pragma once

#include "base/engine/Vector3.h"
#include "board/DistancedTile.h"

namespace pipfold {

// The board tile nearest to a world point, occupied or not.
class FindNearestTile {
  public:
    // Ties keep the tile listed first; an empty board list gives no tile at
    // an infinite distance.
    [[nodiscard]] static DistancedTile find(engine::Vector3 dropPosition);
};

}  // namespace pipfold
