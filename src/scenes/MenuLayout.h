#pragma once

#include <vector>

#include "base/engine/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace pipfold {

class MainMenuGUI;
struct ScreenLinks;

// The main menu: coins, settings, the title, the level badge and best score,
// the play button, the pages of how to play, the icon row and the friends'
// leaderboard card. Objects that start hidden go to `hidden`.
class MenuLayout {
  public:
    static MainMenuGUI* Build(engine::Transform* screens, const ScreenLinks& links,
                              std::vector<engine::Ref<engine::GameObject>>& hidden);
};

}  // namespace pipfold
