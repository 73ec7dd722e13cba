#pragma once

namespace pipfold::bench {

// Presses play on the main menu of a freshly opened game scene, as a player
// who has seen the tutorial.
void StartPastTutorial();

// Restarts the game and deals a full board but for the tile at (0,0), on
// which a drop of the waiting 2 chains 2 → 3 → 4 while every other die stays
// put, and lets the dice grow in. The next frame lets the piece go over that
// tile, as a player's release does.
// The scene must be open and a game under way.
void DealMergeChain();

// The dealt drop has resolved and the next piece has drawn its values: the
// game is ready for the next move.
[[nodiscard]] bool ChainSettled();

}  // namespace pipfold::bench
