/*
 * Maps row and column to tiles and copies their values into a rules board.
 */
#include "board/GridRowsContainer.h"

namespace pipfold {

GridTile* GridRowsContainer::TileAt(int row, int column) const {
    if (row < 0 || row > 4 || column < 0 || column > 4) return nullptr;
    GridRow* r = gridRows[static_cast<size_t>(row)].get();
    return r ? r->tiles[static_cast<size_t>(column)].get() : nullptr;
}

rules::Board GridRowsContainer::Values() const {
    rules::Board board;
    for (int r = 0; r < rules::Board::kRows; ++r) {
        for (int c = 0; c < rules::Board::kColumns; ++c) {
            // A null tile is skipped, so its cell keeps what a fresh board holds there.
            if (GridTile* t = TileAt(r, c)) board.Set({r, c}, t->tileValue);
        }
    }
    return board;
}

}  // namespace pipfold
