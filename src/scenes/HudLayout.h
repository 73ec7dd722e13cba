#pragma once

#include <vector>

#include "base/engine/Ref.h"

namespace engine {
class GameObject;
}

namespace pipfold {

class DiceCompound;
class ExplodeSkill;
class InGameGUI;

// The HUD over the board: the score, the best score and the coins, the pause
// button, the hammer and trash buttons with their prices and tips, and the
// count of bombs at the bomb's button. Objects that start hidden go to `hidden`.
class HudLayout {
  public:
    static InGameGUI* Build(ExplodeSkill* skill, DiceCompound* piece,
                            std::vector<engine::Ref<engine::GameObject>>& hidden);
};

}  // namespace pipfold
