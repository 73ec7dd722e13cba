#pragma once

#include "base/engine/Component.h"
#include "base/engine/Vector2.h"

namespace engine {

// A 2D shape the point cast can hit.
class Collider2D : public Component {
  public:
    [[nodiscard]] virtual bool OverlapPoint(Vector2 world) const = 0;
};

}  // namespace engine
