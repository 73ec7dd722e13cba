#pragma once

#include "base/engine/Vector2.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    explicit operator bool() const { return collider != nullptr; }
};

// Point casts against the active 2D colliders. When several overlap, the one
// nearest the camera (smallest world z) wins, then the one created last.
class Physics2D {
  public:
    [[nodiscard]] static Collider2D* OverlapPoint(Vector2 point);
    // The game casts with a zero direction: a point cast at `origin`. Rays with
    // a length are not needed by anything and are not supported.
    [[nodiscard]] static RaycastHit2D Raycast(Vector2 origin, Vector2 direction);
};

}  // namespace engine
