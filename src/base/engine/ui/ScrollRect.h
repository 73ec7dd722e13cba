#pragma once

#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "base/engine/Vector2.h"
#include "base/engine/ui/DragHandler.h"
#include "base/engine/ui/RectTransform.h"
#include "base/engine/ui/Signal.h"

namespace engine {

// A view on a content rectangle larger than itself, moved by dragging. The
// normalized position is 0 with the content's left (bottom) edge at the
// viewport's and 1 with its right (top) edge at the viewport's; the content
// never moves past either end. Put a RectMask on the viewport to clip.
class ScrollRect : public Component, public DragHandler {
  public:
    Ref<RectTransform> content;
    // Null: this object's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = false;
    Signal<Vector2> onValueChanged;

    [[nodiscard]] Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    [[nodiscard]] float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    [[nodiscard]] float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    [[nodiscard]] bool dragging() const { return dragging_; }
    // Scrolls (along the axes it scrolls) as little as brings `area`, in canvas
    // pixels, into the view; one larger than the view shows its top or left.
    void ScrollToShow(const Rect& area);
    // The view's rectangle in canvas pixels.
    [[nodiscard]] Rect ViewRect() const;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void CopyFieldsFrom(const Component& original) override;

  private:
    // Moves the content so that axis `axis` (0 x, 1 y) sits at `value` (0..1).
    void SetAxis(int axis, float value);
    void Clamp();

    bool dragging_ = false;
    Vector2 dragStartPointer_;
    Vector2 dragStartContent_;
};

}  // namespace engine
