/*
 * Works out where a graphic stands on its canvas and the colour it is drawn in, from its own
 * colour, the theme and the state tint.
 */
#include "base/engine/ui/Graphic.h"

#include "base/engine/GameObject.h"
#include "base/engine/ui/RectTransform.h"
#include "base/engine/ui/UiLook.h"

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
    return {color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b,
            color.a * stateTint_.a};
}

Color Graphic::themedColor() const {
    // The theme swaps the base colour before the tint multiplies it, so a pressed or disabled tint
    // still shows on a themed surface.
    Color c = themed ? UiLook::Surface(color) : color;
    return {c.r * stateTint_.r, c.g * stateTint_.g, c.b * stateTint_.b, c.a * stateTint_.a};
}

// stateTint_ is left out: it follows the state of the selectable driving this graphic, not the
// original's.
void Graphic::CopyFieldsFrom(const Component& original) {
    const auto& o = dynamic_cast<const Graphic&>(original);
    color = o.color;
    raycastTarget = o.raycastTarget;
    themed = o.themed;
}

}  // namespace engine
