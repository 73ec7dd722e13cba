#pragma once

#include "base/engine/Component.h"
#include "base/engine/Vector2.h"
#include "base/engine/ui/Rect.h"

namespace engine {

// Places a UI object inside its parent's rectangle. Anchors are fractions of
// the parent rectangle; the anchored position moves the pivot from the anchor
// point; the size delta is what the rectangle adds to the span of the anchors.
// The object's Transform still applies on top: its local position moves the
// rectangle (tweens use it) and its local scale scales it about the pivot, for
// the object and its children.
class RectTransform : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // A pixel rectangle of the given size centred on the anchor point.
    void SetCentered(Vector2 anchor, Vector2 position, Vector2 size);
    // Fills the parent, inset by `inset` pixels on every side.
    void Stretch(float inset = 0);

    // The rectangle in the frame of the parent rectangle, before this
    // object's own position and scale.
    [[nodiscard]] Rect LayoutRect() const;
    // The rectangle in canvas pixels, as drawn and as the pointer hits it.
    [[nodiscard]] Rect CanvasRect() const;
    // Size of the layout rectangle.
    [[nodiscard]] Vector2 size() const;

    void CopyFieldsFrom(const Component& original) override;
};

// The map from an object's own rectangle frame to canvas pixels (a scale and
// an offset per axis: UI objects do not rotate).
struct CanvasFrame {
    float sx = 1;
    float sy = 1;
    float tx = 0;
    float ty = 0;

    [[nodiscard]] Vector2 Apply(Vector2 p) const { return {sx * p.x + tx, sy * p.y + ty}; }
    [[nodiscard]] Rect Apply(const Rect& r) const;
    // This frame after `inner` (points go through `inner` first).
    [[nodiscard]] CanvasFrame Compose(const CanvasFrame& inner) const;

    // The rectangle of `object` in its own frame and the map of that frame to
    // canvas pixels. A Canvas is the root (the design resolution); an object
    // without a RectTransform takes its parent's rectangle.
    static void Resolve(const GameObject* object, Rect& rect, CanvasFrame& frame);
};

}  // namespace engine
