#pragma once

#include <vector>

#include "base/engine/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace pipfold {

class InGameGUI;

// The screens of the game scene over the HUD (main menu, dimming layer,
// settings, tutorial, pause, settlement, results panels, purchase overlay),
// the screen switcher that knows them, and the social services whose
// addresses the screens open. Objects that start hidden go to `hidden`.
class ScreensLayout {
  public:
    static void Build(InGameGUI* hud, std::vector<engine::Ref<engine::GameObject>>& hidden);
};

}  // namespace pipfold
