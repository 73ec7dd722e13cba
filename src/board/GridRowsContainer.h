#pragma once

#include <array>

#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "board/GridRow.h"
#include "core/SceneInstance.h"

namespace pipfold {

// The five board rows, row 0 at the top; the scene holds one.
class GridRowsContainer : public SceneInstance<GridRowsContainer> {
  public:
    std::array<engine::Ref<GridRow>, 5> gridRows;

    // The tile at a row and column, or null outside the board.
    [[nodiscard]] GridTile* TileAt(int row, int column) const;
};

}  // namespace pipfold
