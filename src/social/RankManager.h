#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace pipfold {

// Leaderboard façade. The game has no leaderboard service behind it, so the
// operations do nothing; the game-over bookkeeping still reports to it.
class RankManager : public engine::Component {
  public:
    static RankManager* instance;

    std::string googlePlayLeaderboardID;
    std::string gameCenterLeaderboardID;
    std::string leaderboardIdToUse;
    bool isLogged = false;

    void reportScore(std::int64_t /*score*/) {}
    void signIn() {}
    void ShowScoreBoard() {}
    void showLeaderboard() {}
    void initialize() {}

  protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace pipfold
