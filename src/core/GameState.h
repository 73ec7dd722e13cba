#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace pipfold {

// State the game and the screens above it both hold: the HUD arms the hammer
// and the dice take the next tap; the result screen's ad doubles the reward
// the controller pays. One copy, so neither side reaches up for it.
struct GameState {
    bool useHammer = false;
    std::vector<engine::Ref<engine::GameObject>> allDice;
    bool hasWatchingAds = false;
    // A help page is over the board, or was closed in frame `helpClosedFrame`:
    // the press that opens or closes one is not a move.
    bool helpShown = false;
    int helpClosedFrame = -1;

    static GameState& shared() {
        static GameState state;
        return state;
    }
};

}  // namespace pipfold
