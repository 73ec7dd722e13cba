/*
 * Hit-tests a world point against a box by moving the point into the object's local space.
 */
#include "base/engine/BoxCollider2D.h"

#include <cmath>

#include "base/engine/Transform.h"

namespace engine {

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    Vector3 local =
        transform()->InverseTransformPoint({world.x, world.y, transform()->position().z});
    // Edges count as hits: width 2 at offset 0 takes local x from -1 to 1.
    return std::fabs(local.x - offset.x) <= size.x / 2 &&
           std::fabs(local.y - offset.y) <= size.y / 2;
}

void BoxCollider2D::CopyFieldsFrom(const Component& original) {
    const auto& o = static_cast<const BoxCollider2D&>(original);
    size = o.size;
    offset = o.offset;
}

}  // namespace engine
