#pragma once

namespace pipfold::rules {

// The values new dice are drawn from and how high a merge may take a tile.
struct ValueRange {
    int minimum = 1;    // lowest value of a new die, lowest value of a tile
    int top = 2;        // highest value a new die may have now
    int start = 2;      // the top at the start of every game
    int maximum = 7;    // highest value a new die may ever have
    int lastDrawn = 0;  // the value drawn last; 0 after a restart

    // What a merge step did to a tile.
    struct Promotion {
        int tileValue = 0;  // the tile's new value, at most one above the maximum
        int reached = 0;    // the old value plus one, before clamping
    };

    // A new game: any first value, the top back at the start.
    void Reset();
    // The top rises by one (never past the maximum) when `value` stands above it.
    void RaiseTopFor(int value);
    void RaiseTop();
    // One merge step up for a tile of `tileValue`; raises the top for the result.
    [[nodiscard]] Promotion Promote(int tileValue);
    // What a merge of the highest dice reaches: the die becomes a bomb charge.
    [[nodiscard]] int BombValue() const { return maximum + 1; }
};

}  // namespace pipfold::rules
