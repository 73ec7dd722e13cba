#pragma once

#include "base/engine/Component.h"
#include "play/SceneContext.h"

namespace pipfold {

// Escape opens the pause panel during a game, as a desktop player expects;
// the panel's Resume, its cancel button, takes the next Escape. Nothing
// happens in the menus or over other panels.
class PauseHotkey : public engine::Component {
  protected:
    void Update() override;

  private:
    // The tutorial closes on any key before this runs; the Escape that closed
    // it must not also pause.
    bool tutorialWasOpen_ = false;

  private:
    // The controller and the score keeper of this component's scene.
    SceneLink scene_{this};
};

}  // namespace pipfold
