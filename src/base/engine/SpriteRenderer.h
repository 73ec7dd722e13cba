#pragma once

#include "base/engine/Color.h"
#include "base/engine/Component.h"
#include "base/engine/Sprite.h"

namespace engine {

// Draws a sprite at its object in world space, tinted by `color`. Higher
// sorting orders draw on top; equal orders draw far (larger z) to near, then
// in creation order. Disabling the component hides the sprite.
class SpriteRenderer : public Component {
  public:
    Sprite sprite;
    Color color = Color::white();
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    void CopyFieldsFrom(const Component& original) override;
};

}  // namespace engine
