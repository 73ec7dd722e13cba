#pragma once

#include <vector>

#include "base/engine/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace pipfold {

class GUIManager;
class InGameGUI;

// The screens of the game scene over the HUD (main menu, dimming layer,
// settings, tutorial, pause, settlement, results panels, purchase overlay),
// the screen switcher that knows them, and the social services whose
// addresses the screens open. Objects that start hidden go to `hidden`; the
// switcher is returned for the scene context.
class ScreensLayout {
  public:
    static GUIManager* Build(InGameGUI* hud, std::vector<engine::Ref<engine::GameObject>>& hidden);
};

}  // namespace pipfold
