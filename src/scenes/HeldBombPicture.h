#pragma once

#include "base/engine/Component.h"
#include "play/SceneContext.h"

namespace pipfold {

// On the bomb's button: the bomb shows in it whenever one is held. An award
// flies its own bomb in; a game continued with bombs kept starts with none,
// and this puts one in place.
class HeldBombPicture : public engine::Component {
  protected:
    void LateUpdate() override;

  private:
    // The controller and the score keeper of this component's scene.
    SceneLink scene_{this};
};

}  // namespace pipfold
