#pragma once

#include "base/engine/Component.h"
#include "base/engine/ui/Rect.h"

namespace engine {

// Clips the drawing and the pointer hits of this object's descendants to its
// rectangle (the viewport of a scroll view).
class RectMask : public Component {
  public:
    [[nodiscard]] Rect CanvasRect() const;
};

}  // namespace engine
