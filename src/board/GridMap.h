#pragma once

#include <vector>

#include "board/GridTile.h"
#include "core/SceneInstance.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace pipfold {

// Every board tile in one flat list; loops over the whole board walk it.
class GridMap : public SceneInstance<GridMap> {
  public:
    std::vector<engine::Ref<GridTile>> tiles;

    void CreateGridMap();
};

}  // namespace pipfold
