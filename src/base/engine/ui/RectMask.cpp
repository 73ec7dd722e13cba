/*
 * Resolves the object's own rectangle and its frame, then maps the rectangle to canvas pixels.
 */
#include "base/engine/ui/RectMask.h"

#include "base/engine/GameObject.h"
#include "base/engine/ui/RectTransform.h"

namespace engine {

Rect RectMask::CanvasRect() const {
    Rect rect;
    CanvasFrame frame;
    CanvasFrame::Resolve(gameObject(), rect, frame);
    return frame.Apply(rect);
}

}  // namespace engine
