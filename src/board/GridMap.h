#pragma once

#include <vector>

#include "board/GridTile.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace pipfold {

// Every board tile in one flat list; loops over the whole board walk it.
class GridMap : public engine::Component {
  public:
    static GridMap* instance;
    std::vector<engine::Ref<GridTile>> tiles;

    void CreateGridMap();

  protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace pipfold
