#pragma once

#include <array>

#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "board/GridRow.h"
#include "core/SceneInstance.h"
#include "rules/Board.h"

namespace pipfold {

// The five board rows, row 0 at the top; the scene holds one.
class GridRowsContainer : public SceneInstance<GridRowsContainer> {
  public:
    std::array<engine::Ref<GridRow>, 5> gridRows;

    // The tile at a row and column, or null outside the board.
    [[nodiscard]] GridTile* TileAt(int row, int column) const;
    [[nodiscard]] GridTile* TileAt(rules::Cell cell) const { return TileAt(cell.row, cell.col); }
    // The tiles' values as the rules read them (a missing tile reads empty).
    [[nodiscard]] rules::Board Values() const;
    // Where a tile stands, as the rules name it.
    [[nodiscard]] static rules::Cell CellOf(const GridTile& tile) {
        return {tile.rowIndex, tile.tileIndex};
    }
};

}  // namespace pipfold
