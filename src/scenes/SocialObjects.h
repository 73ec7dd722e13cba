#pragma once

namespace pipfold {

// The leaderboard façade of the game scene, so game-over scores reach the
// platform's player service.
void AddSocialObjects();

}  // namespace pipfold
