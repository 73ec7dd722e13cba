#pragma once

#include "base/engine/Component.h"
#include "base/engine/Vector3.h"
#include "core/SceneInstance.h"

namespace pipfold {

// Remembers where the main camera looks at the board, so a new game can bring
// the board back into view.
class CameraManager : public SceneInstance<CameraManager> {
  public:
    engine::Vector3 originalPosition;

  protected:
    void Awake() override;
};

}  // namespace pipfold
