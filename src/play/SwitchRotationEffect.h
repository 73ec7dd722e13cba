#pragma once

#include "base/engine/Component.h"

namespace pipfold {

// Spins the rotation hint beside a two-dice piece: one turn every few seconds.
class SwitchRotationEffect : public engine::Component {
  public:
    float SecondsTimeToCompleteA360Rotation = 5;
    float currentRotation = 0;

  protected:
    void Update() override;
};

}  // namespace pipfold
