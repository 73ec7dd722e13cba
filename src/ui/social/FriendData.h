#pragma once

#include <cstdint>
#include <string>

#include "base/engine/GameObject.h"
#include "base/engine/Ref.h"
#include "base/engine/Sprite.h"

namespace pipfold {

// A friend on a leaderboard, as the social graph describes one.
struct FriendData {
    std::string PlayFabID;
    std::string FacebookID;
    std::string FacebookName;
    engine::Sprite picture;
    std::int32_t Score = 0;
    engine::Ref<engine::GameObject> avatar;
};

}  // namespace pipfold
