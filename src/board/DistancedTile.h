#pragma once

#include "base/engine/Ref.h"
#include "board/GridTile.h"

namespace pipfold {

// A tile and its distance from a point.
class DistancedTile {
  public:
    engine::Ref<GridTile> tile;
    float distance = 0;

    [[nodiscard]] static DistancedTile Create(GridTile* t, float d) {
        DistancedTile out;
        out.tile = t;
        out.distance = d;
        return out;
    }
};

}  // namespace pipfold
