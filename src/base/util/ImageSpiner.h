#pragma once

#include "base/engine/Component.h"

namespace engine {
class Transform;
}

namespace pipfold {

// Turns its object about z at `speed` degrees per second of game time
// (negative: clockwise). Used for waiting spinners.
class ImageSpiner : public engine::Component {
  public:
    float speed = -200;

    void CopyFieldsFrom(const engine::Component& original) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Transform* rectTransform_ = nullptr;
};

}  // namespace pipfold
