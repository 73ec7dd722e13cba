/*
 * Works out the merges after a drop and applies them to the board and range. Resolve takes its
 * list from CheckOrder and calls Attempt on the front tile until the list is empty, keeping failed
 * tries in the record too.
 */
#include "rules/MergeResolver.h"

#include <algorithm>

namespace pipfold::rules {

std::vector<Cell> MergeResolver::CheckOrder(const Board& board, const std::vector<Cell>& landed) {
    std::vector<Cell> order;
    int front = 999;
    for (const Cell& c : landed) {
        // Equal values also go in front: landed 2 then 2 tries the second first, while 3 then 2
        // tries the 2 first.
        if (board.At(c) <= front) {
            order.insert(order.begin(), c);
            front = board.At(c);
        } else {
            order.push_back(c);
        }
    }
    return order;
}

MergeAttempt MergeResolver::Attempt(Board& board, ValueRange& range, Cell root) {
    MergeAttempt a;
    a.root = root;
    a.value = board.At(root);
    // The group must be found before any tile is emptied, as the search compares values on the
    // board.
    a.group = board.Group(root);
    if (a.group.size() < static_cast<size_t>(kLeastGroup)) return a;
    a.merged = true;
    for (const GroupTile& t : a.group) {
        if (t.cell != root) board.Set(t.cell, 0);
    }
    a.promotion = range.Promote(a.value);
    board.Set(root, a.promotion.tileValue);
    if (a.promotion.reached == range.BombValue()) {
        a.bomb = true;
        board.Set(root, 0);
    }
    return a;
}

std::vector<MergeAttempt> MergeResolver::Resolve(Board& board, ValueRange& range,
                                                 const std::vector<Cell>& landed) {
    std::vector<MergeAttempt> attempts;
    std::vector<Cell> toCheck = CheckOrder(board, landed);
    while (!toCheck.empty()) {
        MergeAttempt a = Attempt(board, range, toCheck.front());
        if (!a.merged) {
            toCheck.erase(toCheck.begin());
        } else {
            // The root stays at the front and is tried again: the chain.
            for (const GroupTile& t : a.group) {
                // A tile merged away is now empty; tried later, it could gather empty neighbours
                // as a group of value 0. A bomb's root is removed below for the same reason.
                if (t.cell != a.root) std::erase(toCheck, t.cell);
            }
            if (a.bomb) std::erase(toCheck, a.root);
        }
        attempts.push_back(std::move(a));
    }
    return attempts;
}

}  // namespace pipfold::rules
