/*
 * Steps one column or row from a given place and asks GridRowsContainer for the tile there. Row 0
 * is at the top, so the row above has the smaller index; without a container each lookup gives
 * null.
 */
#include "board/TileFinder.h"

#include "board/GridRowsContainer.h"

namespace pipfold {

namespace {

// Takes the column first, while TileAt takes the row first.
GridTile* At(int column, int row) {
    GridRowsContainer* rows = GridRowsContainer::instance;
    return rows ? rows->TileAt(row, column) : nullptr;
}

}  // namespace

GridTile* TileFinder::FindLeft(int TileIndex, int RowIndex) {
    return TileIndex == 0 ? nullptr : At(TileIndex - 1, RowIndex);
}

GridTile* TileFinder::FindRight(int TileIndex, int RowIndex) {
    return TileIndex == 4 ? nullptr : At(TileIndex + 1, RowIndex);
}

GridTile* TileFinder::FindTop(int TileIndex, int RowIndex) {
    return RowIndex == 0 ? nullptr : At(TileIndex, RowIndex - 1);
}

GridTile* TileFinder::FindBottom(int TileIndex, int RowIndex) {
    return RowIndex == 4 ? nullptr : At(TileIndex, RowIndex + 1);
}

}  // namespace pipfold
