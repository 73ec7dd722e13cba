#pragma once

#include "base/engine/Component.h"
#include "play/SceneContext.h"

namespace pipfold {

// Starts a game on a board already in play, for pictures of the game scene
// ("GameShowcase"): the first game begins and a few dice are set out.
class ShowcaseStart : public engine::Component {
  public:
    // Off: the first game's tutorial page stays open over the board.
    bool closeTutorial = true;

  protected:
    void Update() override;

  private:
    int frames_ = 0;

  private:
    // The controller and the score keeper of this component's scene.
    SceneLink scene_{this};
};

}  // namespace pipfold
