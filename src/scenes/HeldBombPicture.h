#pragma once

#include "base/engine/Component.h"

namespace pipfold {

// On the bomb's button: the bomb shows in it whenever one is held. An award
// flies its own bomb in; a game continued with bombs kept starts with none,
// and this puts one in place.
class HeldBombPicture : public engine::Component {
  protected:
    void LateUpdate() override;
};

}  // namespace pipfold
