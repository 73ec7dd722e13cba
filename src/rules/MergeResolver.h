#pragma once

#include <vector>

#include "rules/Board.h"
#include "rules/ValueRange.h"

namespace pipfold::rules {

// One try of a root tile: the group found there and, when it held three or
// more, the merge it made.
struct MergeAttempt {
    Cell root;
    // Root first, in search order, each tile pointing back toward the root.
    std::vector<GroupTile> group;
    bool merged = false;
    int value = 0;  // the value of the group's dice
    ValueRange::Promotion promotion;
    // The merge reached the bomb value: the root is emptied for a charge.
    bool bomb = false;
};

// The merges a drop causes. The landed tiles are tried lowest value first; a
// group of three or more equal dice merges onto the tried tile, which takes
// the next value and is tried again at once (a chain); a tile that merged
// away is not tried; a tile that cannot merge leaves the list.
class MergeResolver {
  public:
    static constexpr int kLeastGroup = 3;

    // The order the landed tiles are tried in: a tile of a value at most the
    // front's goes to the front, any other to the back.
    [[nodiscard]] static std::vector<Cell> CheckOrder(const Board& board,
                                                      const std::vector<Cell>& landed);
    // One try of `root` on `board` as it stands, applied to `board` and `range`.
    [[nodiscard]] static MergeAttempt Attempt(Board& board, ValueRange& range, Cell root);
    // Every attempt in order; `board` and `range` are left as the merges leave them.
    [[nodiscard]] static std::vector<MergeAttempt> Resolve(Board& board, ValueRange& range,
                                                           const std::vector<Cell>& landed);
};

}  // namespace pipfold::rules
