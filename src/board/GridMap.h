#pragma once

#include <vector>

#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "board/GridTile.h"
#include "core/SceneInstance.h"

namespace pipfold {

// Every board tile in one flat list; loops over the whole board walk it.
class GridMap : public SceneInstance<GridMap> {
  public:
    std::vector<engine::Ref<GridTile>> tiles;

    void CreateGridMap();
};

}  // namespace pipfold
