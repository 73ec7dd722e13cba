#pragma once

namespace pipfold {

class GridTile;

// The neighbours of a tile, by column and row; null past the board's edge.
class TileFinder {
  public:
    [[nodiscard]] static GridTile* FindLeft(int TileIndex, int RowIndex);
    [[nodiscard]] static GridTile* FindRight(int TileIndex, int RowIndex);
    [[nodiscard]] static GridTile* FindTop(int TileIndex, int RowIndex);
    [[nodiscard]] static GridTile* FindBottom(int TileIndex, int RowIndex);
};

}  // namespace pipfold
