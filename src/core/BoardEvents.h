#pragma once

#include <vector>

#include "core/Event.h"

namespace pipfold {

class GridTile;

// What happens on the board: pieces dropped or refused, merges, bombs earned,
// rows cleared, the hammer and the trash, the end of a game.
struct BoardEvents {
    static inline Event<const std::vector<GridTile*>& /*tiles*/> Drop;
    static inline Event<> Refused;
    static inline Event<GridTile* /*root*/, const std::vector<GridTile*>& /*tiles*/, int /*value*/,
                        int /*result*/>
        Merge;
    static inline Event<int /*count*/> BombAward;
    static inline Event<int /*row*/, int /*gained*/> RowCleared;
    static inline Event<GridTile* /*tile*/> Hammer;
    static inline Event<> Trash;
    static inline Event<int /*score*/, int /*reward*/> GameOver;
};

}  // namespace pipfold
