#pragma once

namespace pipfold::bench {

// Presses play on the main menu of a freshly opened game scene, as a player
// who has seen the tutorial.
void StartPastTutorial();

// Restarts the game and deals a full board on which a drop at (0,0) chains
// 2 → 3 → 4 while every other die stays put, lets the new dice grow in and
// starts that merge chain.
// The scene must be open and a game under way.
void DealMergeChain();

}  // namespace pipfold::bench
