#pragma once

#include <vector>

#include "base/engine/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace pipfold {

// The game-over panel: a picture of the board, score, merges, coins and the
// level ring, with again and home. It starts hidden (in `hidden`).
class GameOverLayout {
  public:
    static void Build(engine::Transform* screens,
                      std::vector<engine::Ref<engine::GameObject>>& hidden);
};

}  // namespace pipfold
