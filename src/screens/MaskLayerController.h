#pragma once

#include "engine/Component.h"

namespace pipfold {

// The modal dimming layer: its object is the layer.
class MaskLayerController : public engine::Component {
  public:
    static MaskLayerController* instance;

    void Activite();
    void DeadActivite();

  protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace pipfold
