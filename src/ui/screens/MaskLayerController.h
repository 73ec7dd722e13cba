#pragma once

#include "base/engine/Component.h"
#include "core/SceneInstance.h"

namespace pipfold {

// The modal dimming layer: its object is the layer.
class MaskLayerController : public SceneInstance<MaskLayerController> {
  public:
    void Activite();
    void DeadActivite();
};

}  // namespace pipfold
