#include "rules/MergeResolver.h"

#include <algorithm>

namespace pipfold::rules {

std::vector<Cell> MergeResolver::CheckOrder(const Board& board, const std::vector<Cell>& landed) {
    std::vector<Cell> order;
    int front = 999;
    for (const Cell& c : landed) {
        if (board.At(c) <= front) {
            order.insert(order.begin(), c);
            front = board.At(c);
        } else {
            order.push_back(c);
        }
    }
    return order;
}

std::vector<MergeAttempt> MergeResolver::Resolve(Board& board, ValueRange& range,
                                                 const std::vector<Cell>& landed) {
    std::vector<MergeAttempt> attempts;
    std::vector<Cell> toCheck = CheckOrder(board, landed);
    auto leave = [&toCheck](Cell c) { std::erase(toCheck, c); };
    while (!toCheck.empty()) {
        MergeAttempt a;
        a.root = toCheck.front();
        a.value = board.At(a.root);
        a.group = board.Group(a.root);
        if (a.group.size() < kLeastGroup) {
            toCheck.erase(toCheck.begin());
            attempts.push_back(std::move(a));
            continue;
        }
        a.merged = true;
        for (const GroupTile& t : a.group) {
            if (t.cell == a.root) continue;
            board.Set(t.cell, 0);
            leave(t.cell);
        }
        a.promotion = range.Promote(a.value);
        board.Set(a.root, a.promotion.tileValue);
        if (a.promotion.reached == range.BombValue()) {
            a.bomb = true;
            board.Set(a.root, 0);
            leave(a.root);
        }
        attempts.push_back(std::move(a));
    }
    return attempts;
}

}  // namespace pipfold::rules
