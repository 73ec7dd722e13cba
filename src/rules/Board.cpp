/*
 * Holds the grid of values and answers the questions the rest of the rules ask of it. Single tiles
 * are read and written through At and Set, which check the cell first, so a cell off the board
 * never reaches the array. HasDoubleSpot tells whether a pair fits, and Group, built on Neighbour
 * and Opposite, finds the joined equal tiles that a merge needs.
 */
#include "rules/Board.h"

#include <algorithm>
#include <sstream>

namespace pipfold::rules {

std::optional<Board> Board::FromRows(const std::vector<std::string>& rows) {
    if (rows.size() != kRows) return std::nullopt;
    Board b;
    for (int r = 0; r < kRows; ++r) {
        std::istringstream in(rows[static_cast<size_t>(r)]);
        for (int c = 0; c < kColumns; ++c) {
            int v = -1;
            // A missing, non-numeric or negative value rejects the whole board; no half-filled one
            // is returned.
            if (!(in >> v) || v < 0) return std::nullopt;
            b.Set({r, c}, v);
        }
        std::string rest;
        // Text left after the fifth value, as in "0 2 2 0 0 1", makes the row invalid too.
        if (in >> rest) return std::nullopt;
    }
    return b;
}

std::vector<std::string> Board::Rows() const {
    std::vector<std::string> out;
    for (int r = 0; r < kRows; ++r) {
        std::string s;
        for (int c = 0; c < kColumns; ++c) {
            if (c) s += ' ';
            s += std::to_string(At({r, c}));
        }
        out.push_back(s);
    }
    return out;
}

bool Board::Contains(Cell c) {
    return c.row >= 0 && c.row < kRows && c.col >= 0 && c.col < kColumns;
}

// A cell off the board reads as 0, so IsEmpty is true there as well; ask Contains first where the
// difference matters.
int Board::At(Cell c) const {
    return Contains(c) ? values_[static_cast<size_t>(Index(c))] : 0;
}

void Board::Set(Cell c, int value) {
    if (Contains(c)) values_[static_cast<size_t>(Index(c))] = value;
}

std::optional<Cell> Board::Neighbour(Cell c, Direction d) {
    Cell n = c;
    switch (d) {
        case Direction::left:
            n.col -= 1;
            break;
        case Direction::right:
            n.col += 1;
            break;
        case Direction::top:
            n.row -= 1;
            break;
        case Direction::bottom:
            n.row += 1;
            break;
        default:
            return std::nullopt;
    }
    if (!Contains(c) || !Contains(n)) return std::nullopt;
    return n;
}

Direction Board::Opposite(Direction d) {
    switch (d) {
        case Direction::left:
            return Direction::right;
        case Direction::right:
            return Direction::left;
        case Direction::top:
            return Direction::bottom;
        case Direction::bottom:
            return Direction::top;
        default:
            return Direction::root;
    }
}

bool Board::AnyEmpty() const {
    return EmptyCount() > 0;
}

int Board::EmptyCount() const {
    return static_cast<int>(std::count(values_.begin(), values_.end(), 0));
}

bool Board::HasDoubleSpot() const {
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (!IsEmpty({r, c})) continue;
            // Looking right and down is enough: a pair to the left or above was already tested
            // from its other tile.
            if ((c + 1 < kColumns && IsEmpty({r, c + 1})) || (r + 1 < kRows && IsEmpty({r + 1, c})))
                return true;
        }
    }
    return false;
}

// Only equal values are compared, so an empty start gathers the empty tiles joined to it.
std::vector<GroupTile> Board::Group(Cell start) const {
    std::vector<GroupTile> found;
    if (!Contains(start)) return found;
    found.push_back({start, Direction::root});
    constexpr Direction kOrder[] = {Direction::left, Direction::right, Direction::top,
                                    Direction::bottom};
    // The result doubles as the queue: tiles are appended in the order found.
    for (size_t head = 0; head < found.size(); ++head) {
        const Cell t = found[head].cell;
        const int v = At(t);
        for (Direction d : kOrder) {
            std::optional<Cell> n = Neighbour(t, d);
            if (!n || At(*n) != v) continue;
            // Without this test two equal neighbours would keep adding each other and the search
            // would not end.
            if (std::any_of(found.begin(), found.end(),
                            [&](const GroupTile& g) { return g.cell == *n; }))
                continue;
            found.push_back({*n, Opposite(d)});
        }
    }
    return found;
}

}  // namespace pipfold::rules
