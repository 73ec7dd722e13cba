#pragma once

#include <array>

#include "board/GridTile.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace pipfold {

// The five tiles of one board row, by column.
class GridRow : public engine::Component {
  public:
    std::array<engine::Ref<GridTile>, 5> tiles;
};

}  // namespace pipfold
