/*
 * Finds the collider under a point by a linear scan of the current engine's colliders; a raycast
 * is that same scan made at its origin.
 */
#include "base/engine/Physics2D.h"

#include "base/engine/Collider2D.h"
#include "base/engine/Engine.h"
#include "base/engine/Transform.h"

namespace engine {

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    Collider2D* best = nullptr;
    float bestZ = 0;
    Engine::Current().ForEachComponent<Collider2D>([&](Collider2D& c) {
        if (!c.isActiveAndEnabled() || !c.OverlapPoint(point)) return;
        float z = c.transform()->position().z;
        // With `<=` a later visited collider wins a tie: z of 2, 1, 1 picks the third.
        if (!best || z <= bestZ) {
            best = &c;
            bestZ = z;
        }
    });
    return best;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 /*direction*/) {
    return {OverlapPoint(origin), origin};
}

}  // namespace engine
