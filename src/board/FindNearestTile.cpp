/*
 * Scans the board's tiles once, keeping the closest so far, and returns it with its distance.
 */
#include "board/FindNearestTile.h"

#include <limits>

#include "base/engine/GameObject.h"
#include "board/GridMap.h"

namespace pipfold {

DistancedTile FindNearestTile::find(engine::Vector3 dropPosition) {
    float best = std::numeric_limits<float>::infinity();
    GridTile* bestTile = nullptr;
    // Without a map the result is the same as for an empty list: no tile, at infinity.
    if (GridMap::instance) {
        for (const auto& ref : GridMap::instance->tiles) {
            GridTile* t = ref.get();
            if (!t) continue;
            float d = engine::Vector3::Distance(t->transform()->position(), dropPosition);
            if (d < best) {
                best = d;
                bestTile = t;
            }
        }
    }
    return DistancedTile::Create(bestTile, best);
}

}  // namespace pipfold
