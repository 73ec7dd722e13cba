#pragma once

#include <cstdint>
#include <string>

#include "core/SceneInstance.h"
#include "engine/Component.h"

namespace pipfold {

// Leaderboard façade. Scores go to the platform's player service; the other
// operations have no leaderboard screen behind them and do nothing.
class RankManager : public SceneInstance<RankManager> {
  public:
    std::string googlePlayLeaderboardID;
    std::string gameCenterLeaderboardID;
    std::string leaderboardIdToUse;
    bool isLogged = false;

    // Posts the score to the leaderboard `leaderboardIdToUse`.
    void reportScore(std::int64_t score);
    void signIn() {}
    void ShowScoreBoard() {}
    void showLeaderboard() {}
    void initialize() {}
};

}  // namespace pipfold
