#pragma once

#include "base/engine/Collider2D.h"

namespace engine {

// An axis-aligned box in its object's space (turned and scaled with it).
class BoxCollider2D : public Collider2D {
  public:
    Vector2 size{1, 1};
    Vector2 offset;

    [[nodiscard]] bool OverlapPoint(Vector2 world) const override;
    void CopyFieldsFrom(const Component& original) override;
};

}  // namespace engine
