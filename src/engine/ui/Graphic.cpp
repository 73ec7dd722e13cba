/*
 * Works out a graphic's place on the canvas and its final colour, and copies its settings.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Rect Graphic::CanvasRect() const {
    Rect rect;
    CanvasFrame frame;
    CanvasFrame::Resolve(gameObject(), rect, frame);
    return frame.Apply(rect);
}

Color Graphic::drawColor() const {
    // Channels multiply: red 0.5 under a tint of 0.8 draws as 0.4.
    return {color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b,
            color.a * stateTint_.a};
}

void Graphic::CopyFieldsFrom(const Component& original) {
    const auto& o = dynamic_cast<const Graphic&>(original);
    // The state tint is left out of the copy.
    color = o.color;
    raycastTarget = o.raycastTarget;
}

}  // namespace engine
