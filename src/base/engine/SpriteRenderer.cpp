/*
 * Copies the drawing settings of one sprite renderer to another.
 */
#include "base/engine/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::CopyFieldsFrom(const Component& original) {
    // Unchecked cast: original must be a SpriteRenderer.
    const auto& o = static_cast<const SpriteRenderer&>(original);
    sprite = o.sprite;
    color = o.color;
    sortingOrder = o.sortingOrder;
    flipX = o.flipX;
    flipY = o.flipY;
}

}  // namespace engine
