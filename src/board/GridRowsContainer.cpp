/*
 * Looks up a tile by row first and column second, giving null for an unset row too.
 */
#include "board/GridRowsContainer.h"

namespace pipfold {

GridTile* GridRowsContainer::TileAt(int row, int column) const {
    if (row < 0 || row > 4 || column < 0 || column > 4) return nullptr;
    GridRow* r = gridRows[static_cast<size_t>(row)].get();
    return r ? r->tiles[static_cast<size_t>(column)].get() : nullptr;
}

}  // namespace pipfold
