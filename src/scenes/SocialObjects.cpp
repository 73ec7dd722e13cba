/*
 * Creates one object with a RankManager and gives its three leaderboard fields the same id, so
 * each of them names the same board.
 */
#include "scenes/SocialObjects.h"

#include "base/engine/GameObject.h"
#include "ui/social/RankManager.h"

namespace pipfold {

void AddSocialObjects() {
    auto* rank = engine::GameObject::Create("RankManager")->AddComponent<RankManager>();
    rank->googlePlayLeaderboardID = "furthest_distance";
    rank->gameCenterLeaderboardID = "furthest_distance";
    rank->leaderboardIdToUse = "furthest_distance";
}

}  // namespace pipfold
