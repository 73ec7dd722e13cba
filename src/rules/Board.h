#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pipfold::rules {

// A place on the board: row 0 at the top, column 0 at the left.
struct Cell {
    int row = 0;
    int col = 0;
    friend bool operator==(Cell, Cell) = default;
};

// Where a group search looked from one tile to find the next; a found tile
// keeps the opposite, pointing back. The numbers are the tiles' own.
enum class Direction : std::int32_t { left = 0, right = 1, top = 2, bottom = 3, root = 4 };

// A tile of a group and the way back toward the tile it was reached from.
struct GroupTile {
    Cell cell;
    Direction back = Direction::root;
    friend bool operator==(const GroupTile&, const GroupTile&) = default;
};

// The 5 x 5 values of the board: 0 for an empty tile, else the die on it.
class Board {
  public:
    static constexpr int kRows = 5;
    static constexpr int kColumns = 5;

    Board() = default;
    // Rows from the top, each five values apart by spaces ("0 2 2 0 0");
    // nullopt for anything else.
    [[nodiscard]] static std::optional<Board> FromRows(const std::vector<std::string>& rows);
    [[nodiscard]] std::vector<std::string> Rows() const;

    [[nodiscard]] static bool Contains(Cell c);
    [[nodiscard]] int At(Cell c) const;
    void Set(Cell c, int value);
    [[nodiscard]] bool IsEmpty(Cell c) const { return At(c) == 0; }

    // The neighbour that way, none past the edge.
    [[nodiscard]] static std::optional<Cell> Neighbour(Cell c, Direction d);
    [[nodiscard]] static Direction Opposite(Direction d);

    [[nodiscard]] bool AnyEmpty() const;
    [[nodiscard]] int EmptyCount() const;
    // Two empty tiles side by side or one above the other: room for a pair.
    [[nodiscard]] bool HasDoubleSpot() const;
    // The tiles joined to `start` through left, right, top and bottom
    // neighbours of its value, breadth first, `start` first, neighbours tried
    // left, right, top, bottom; each found tile points back the way it came.
    [[nodiscard]] std::vector<GroupTile> Group(Cell start) const;

    friend bool operator==(const Board&, const Board&) = default;

  private:
    static int Index(Cell c) { return c.row * kColumns + c.col; }
    std::array<int, kRows * kColumns> values_{};
};

}  // namespace pipfold::rules
