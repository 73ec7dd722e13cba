#pragma once

#include <vector>

#include "base/engine/Component.h"
#include "base/engine/Ref.h"

namespace pipfold {

// Hides the screens a scene starts with hidden once every component of the
// scene has woken, so their static instances exist from the start.
class SceneActivation : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> hideAfterAwake;

  protected:
    void Awake() override;
};

}  // namespace pipfold
