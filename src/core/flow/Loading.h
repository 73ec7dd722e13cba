#pragma once

#include "base/engine/Component.h"

namespace pipfold {

// The small scene between the logo and the loading bar.
class Loading : public engine::Component {
  protected:
    void Start() override;
};

}  // namespace pipfold
