#pragma once

#include "base/engine/Component.h"
#include "play/SceneContext.h"

namespace pipfold {

// Puts one screen of the game scene in front, for pictures of it: the menu
// of a seasoned player, the pause or settings panel, the first tutorial
// page, the settlement of a game of 1003 points, or the results panel.
class ScreensShowcase : public engine::Component {
  public:
    enum class Screen { Menu, Pause, Settings, Tutorial, Settlement, Results };
    Screen screen = Screen::Menu;

  protected:
    void Update() override;

  private:
    int frames_ = 0;

  private:
    // The controller and the score keeper of this component's scene.
    SceneLink scene_{this};
};

}  // namespace pipfold
