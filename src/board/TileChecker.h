#pragma once

#include <vector>

namespace pipfold {

class GridTile;

// The group of equal tiles connected to a tile.
class TileChecker {
  public:
    // Breadth first, neighbours tried left, right, top, bottom; `targetTile`
    // comes first. Every tile found points back the way it was reached.
    [[nodiscard]] static std::vector<GridTile*> GetMatchingTileList(GridTile* targetTile);
};

}  // namespace pipfold
