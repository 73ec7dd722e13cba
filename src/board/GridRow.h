#pragma once

#include <array>

#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "board/GridTile.h"

namespace pipfold {

// The five tiles of one board row, by column.
class GridRow : public engine::Component {
  public:
    std::array<engine::Ref<GridTile>, 5> tiles;
};

}  // namespace pipfold
