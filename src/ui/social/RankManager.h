#pragma once

#include <cstdint>
#include <string>

#include "base/engine/Component.h"
#include "core/SceneInstance.h"

namespace pipfold {

// Leaderboard façade. There is no leaderboard behind it, so every operation
// does nothing; the final-score event is where a new best shows.
class RankManager : public SceneInstance<RankManager> {
  public:
    std::string googlePlayLeaderboardID;
    std::string gameCenterLeaderboardID;
    std::string leaderboardIdToUse;
    bool isLogged = false;

    void reportScore(std::int64_t /*score*/) {}
    void signIn() {}
    void ShowScoreBoard() {}
    void showLeaderboard() {}
    void initialize() {}
};

}  // namespace pipfold
