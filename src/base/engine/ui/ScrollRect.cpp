/*
 * Scrolls by changing the content's anchoredPosition until its canvas rectangle sits where wanted
 * against the view. The normalized position is not stored: it is derived from the two rectangles
 * on each read, and SetAxis does the inverse. Dragging and ScrollToShow both end in SetAxis, which
 * holds the value within 0..1, and listeners are called only when the position read afterwards
 * differs.
 */
#include "base/engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "base/engine/GameObject.h"

namespace engine {

namespace {

float Lo(const Rect& r, int axis) {
    return axis == 0 ? r.xMin() : r.yMin();
}
float Len(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}
float& Coord(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

// With neither a viewport nor a RectTransform of its own, the view is an empty rectangle at the
// origin.
Rect ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.get()) return v->CanvasRect();
    if (auto* own = GetComponent<RectTransform>()) return own->CanvasRect();
    return {};
}

Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* c = content.get();
    if (!c) return {};
    Rect view = ViewRect();
    Rect r = c->CanvasRect();
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float room = Len(r, axis) - Len(view, axis);
        // A view at 0..100 over content at -50..250 has room 200 and reads 50 / 200 = 0.25.
        // Content that fits reads 0, which also avoids dividing by zero.
        Coord(out, axis) = room > 0 ? (Lo(view, axis) - Lo(r, axis)) / room : 0;
    }
    return out;
}

void ScrollRect::SetAxis(int axis, float value) {
    RectTransform* c = content.get();
    // NaN passes through clamp unchanged and would then stay in anchoredPosition.
    if (!c || std::isnan(value)) return;
    value = std::clamp(value, 0.f, 1.f);
    Rect view = ViewRect();
    Rect r = c->CanvasRect();
    float room = Len(r, axis) - Len(view, axis);
    if (room <= 0) return;
    // At value 0.25 with room 200 the content's low edge belongs 50 pixels below the view's.
    float wanted = Lo(view, axis) - value * room;
    float shift = wanted - Lo(r, axis);
    // Canvas pixels to the content's own units (a scaled parent).
    float layoutLen = axis == 0 ? c->LayoutRect().width : c->LayoutRect().height;
    float scale = layoutLen > 0 ? Len(r, axis) / layoutLen : 1;
    // Under a parent scaled by 2, a shift of 30 canvas pixels adds 15 here.
    Coord(c->anchoredPosition, axis) += shift / (scale != 0 ? scale : 1);
}

void ScrollRect::ScrollToShow(const Rect& area) {
    RectTransform* c = content.get();
    if (!c) return;
    const Rect view = ViewRect();
    const Rect r = c->CanvasRect();
    // Axes skipped in the loop keep their current position.
    Vector2 wanted = normalizedPosition();
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        const float room = Len(r, axis) - Len(view, axis);
        if (room <= 0) continue;
        const float lo = Lo(area, axis);
        const float hi = lo + Len(area, axis);
        const float viewLo = Lo(view, axis);
        const float viewHi = viewLo + Len(view, axis);
        // How far the content moves; reading starts at the top and at the left.
        float shift = 0;
        // The order of the tests settles an area larger than the view: its top edge wins
        // vertically, its left edge horizontally. For a view at 0..100, an area at 120..150 on the
        // y axis shifts the content by -50.
        if (axis == 1 && (hi > viewHi || hi - lo > viewHi - viewLo)) {
            shift = viewHi - hi;
        } else if (axis == 0 && (lo < viewLo || hi - lo > viewHi - viewLo)) {
            shift = viewLo - lo;
        } else if (axis == 1 && lo < viewLo) {
            shift = viewLo - lo;
        } else if (axis == 0 && hi > viewHi) {
            shift = viewHi - hi;
        }
        // This can fall outside 0..1 for an area near or past the content's edge; SetAxis clamps
        // it.
        Coord(wanted, axis) = (viewLo - (Lo(r, axis) + shift)) / room;
    }
    SetNormalizedPosition(wanted);
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    Vector2 before = normalizedPosition();
    SetAxis(0, position.x);
    SetAxis(1, position.y);
    // Compared after clamping, so asking for more at an end already reached calls nobody.
    if (!(normalizedPosition() == before)) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition({value, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({normalizedPosition().x, value});
}

void ScrollRect::Clamp() {
    Vector2 n = normalizedPosition();
    // Writing the position back changes it only when it lies outside 0..1, bringing the content to
    // the nearer end.
    SetAxis(0, n.x);
    SetAxis(1, n.y);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content) return;
    dragging_ = true;
    // From the press, so the drag threshold does not eat the first pixels.
    dragStartPointer_ = eventData.pressPosition;
    dragStartContent_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || !content) return;
    Vector2 before = normalizedPosition();
    // Measured from the start of the drag, not summed from deltas, so after the pointer overshoots
    // an end the content waits until it comes back.
    Vector2 moved = eventData.position - dragStartPointer_;
    Vector2 p = dragStartContent_;
    // Content no larger than the view stays put on that axis.
    Rect view = ViewRect();
    Rect r = content->CanvasRect();
    if (horizontal && Len(r, 0) > Len(view, 0)) p.x += moved.x;
    if (vertical && Len(r, 1) > Len(view, 1)) p.y += moved.y;
    content->anchoredPosition = p;
    Clamp();
    if (!(normalizedPosition() == before)) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) {
    dragging_ = false;
}

void ScrollRect::CopyFieldsFrom(const Component& original) {
    // The content and viewport references, the listeners and the drag state are not carried over.
    const auto& o = dynamic_cast<const ScrollRect&>(original);
    horizontal = o.horizontal;
    vertical = o.vertical;
}

}  // namespace engine
