#pragma once

#include "core/SceneInstance.h"
#include "engine/Component.h"
#include "engine/Vector3.h"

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
