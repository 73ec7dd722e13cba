#pragma once

#include <vector>

#include "base/engine/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace pipfold {

// The pause screen: its panel with sound, resume, restart and home, the clips
// it comes and goes with, and the Escape key. The panel starts hidden (in `hidden`).
class PauseLayout {
  public:
    static void Build(engine::Transform* screens,
                      std::vector<engine::Ref<engine::GameObject>>& hidden);
};

}  // namespace pipfold
