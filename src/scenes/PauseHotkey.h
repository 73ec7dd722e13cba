#pragma once

#include "engine/Component.h"

namespace pipfold {

// Escape opens the pause panel during a game and closes it again, as a
// desktop player expects. Nothing happens in the menus or over other panels.
class PauseHotkey : public engine::Component {
  protected:
    void Update() override;

  private:
    // The tutorial closes on any key before this runs; the Escape that closed
    // it must not also pause.
    bool tutorialWasOpen_ = false;
};

}  // namespace pipfold
