#pragma once

#include <string>
#include <vector>

#include "rules/Board.h"

namespace pipfold::rules {

// One thing that happened on the board or to the player's counts, in the
// order it happened.
struct Event {
    enum class Kind {
        placed,        // cells: where the piece's dice landed, in die order; values: theirs
        refused,       // the move was not made; refusal says why
        merged,        // cells: the group, root first; cell: the root; value: the dice's
                       // value; result: the root's new value (the bomb value for a bomb)
        chainStep,     // cell: a root tried again at once after its merge; value: its new value
        bombEarned,    // cell: the emptied root; value: the charges held now
        rowCleared,    // value: the row; result: the score it gave
        hammered,      // cell: the tile emptied; value: the die's value
        trashed,       // the waiting piece thrown away
        scoreAdded,    // value: the amount
        mergeCounted,  // value: the merges of this game now
        coinsAdded,    // value: the amount
        coinsSpent,    // value: the amount
        priceRaised,   // name: "hammer" or "trash"; value: the new price
        dealt,         // values: the new piece's dice, left to right
        gameOver,      // value: the score; result: the coin reward
    };

    Kind kind = Kind::placed;
    std::vector<Cell> cells;
    Cell cell;
    int value = 0;
    int result = 0;
    std::vector<int> values;
    std::string name;

    friend bool operator==(const Event&, const Event&) = default;
};

// A short text of the event for messages and tables ("merged 2 at 0,0 -> 3").
[[nodiscard]] std::string Describe(const Event& e);

}  // namespace pipfold::rules
