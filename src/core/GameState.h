#pragma once

#include <algorithm>
#include <vector>

#include "base/engine/GameObject.h"
#include "base/engine/Ref.h"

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

    // Panels that keep the board from input while they are open (the payment
    // panels), whoever pauses or unpauses the game meanwhile: a store that
    // closes on a credit must not hand the board a pointer that plays under a
    // panel still open.
    std::vector<const void*> inputHolders;
    void HoldInput(const void* holder, bool hold) {
        auto at = std::find(inputHolders.begin(), inputHolders.end(), holder);
        if (hold && at == inputHolders.end()) inputHolders.push_back(holder);
        if (!hold && at != inputHolders.end()) inputHolders.erase(at);
    }
    [[nodiscard]] bool InputHeld() const { return !inputHolders.empty(); }

    static GameState& shared() {
        static GameState state;
        return state;
    }
};

}  // namespace pipfold
