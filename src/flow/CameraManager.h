#pragma once

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace pipfold {

// Remembers where the main camera looks at the board, so a new game can bring
// the board back into view.
class CameraManager : public engine::Component {
  public:
    static CameraManager* instance;
    engine::Vector3 originalPosition;

  protected:
    void Awake() override;
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace pipfold
