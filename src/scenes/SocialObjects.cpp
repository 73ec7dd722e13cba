/*
 * Creates the RankManager object and gives its three leaderboard fields the same id, so they have
 * to be changed together.
 */
#include "scenes/SocialObjects.h"

#include "engine/GameObject.h"
#include "social/RankManager.h"

namespace pipfold {

void AddSocialObjects() {
    auto* rank = engine::GameObject::Create("RankManager")->AddComponent<RankManager>();
    rank->googlePlayLeaderboardID = "furthest_distance";
    rank->gameCenterLeaderboardID = "furthest_distance";
    rank->leaderboardIdToUse = "furthest_distance";
}

}  // namespace pipfold
