/*
 * Turns anchors, pivots and local transforms into canvas rectangles by walking up the parents.
 * Resolve recurses to the nearest Canvas, or to an object without a parent, and on the way back
 * lays out each rectangle inside its parent's and composes the scale and offset maps. Nothing is
 * cached here, so a query walks the chain again and sees the current fields.
 */
#include "base/engine/ui/RectTransform.h"

#include <cmath>

#include "base/engine/GameObject.h"
#include "base/engine/ui/Canvas.h"

namespace engine {

Rect CanvasFrame::Apply(const Rect& r) const {
    Vector2 a = Apply(Vector2{r.xMin(), r.yMin()});
    Vector2 b = Apply(Vector2{r.xMax(), r.yMax()});
    // A negative scale swaps the corners, so the lower one is picked per axis and the size is kept
    // positive.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

CanvasFrame CanvasFrame::Compose(const CanvasFrame& inner) const {
    // With outer scale 2 and offset 10, inner scale 3 and offset 5, a point p becomes 2 * (3p + 5)
    // + 10, so scale 6 and offset 20.
    return {sx * inner.sx, sy * inner.sy, sx * inner.tx + tx, sy * inner.ty + ty};
}

namespace {

// Own position and scale of an object, about the pivot point `pivot`.
CanvasFrame LocalFrame(const GameObject* object, Vector2 pivot) {
    Vector3 p = object->transform()->localPosition();
    Vector3 s = object->transform()->localScale();
    // The offset holds the pivot still under scaling: pivot 50 at scale 2 gives -50, and 2 * 50 -
    // 50 is 50 again. The local position is then added unscaled.
    return {s.x, s.y, pivot.x + p.x - s.x * pivot.x, pivot.y + p.y - s.y * pivot.y};
}

void ResolveParent(const GameObject* object, Rect& rect, CanvasFrame& frame) {
    const Transform* parent = object->transform()->parent();
    if (!parent) {
        rect = Canvas::DesignRect();
        frame = {};
        return;
    }
    CanvasFrame::Resolve(parent->gameObject(), rect, frame);
}

Rect Layout(const RectTransform& rt, const Rect& parent) {
    float ax0 = parent.x + parent.width * rt.anchorMin.x;
    float ay0 = parent.y + parent.height * rt.anchorMin.y;
    float ax1 = parent.x + parent.width * rt.anchorMax.x;
    float ay1 = parent.y + parent.height * rt.anchorMax.y;
    // Equal anchors leave a zero span, so sizeDelta is the size itself; anchors 0 and 1 in a
    // parent 200 wide with a delta of -20 give 180.
    float w = ax1 - ax0 + rt.sizeDelta.x;
    float h = ay1 - ay0 + rt.sizeDelta.y;
    float px = ax0 + (ax1 - ax0) * rt.pivot.x + rt.anchoredPosition.x;
    float py = ay0 + (ay1 - ay0) * rt.pivot.y + rt.anchoredPosition.y;
    return {px - w * rt.pivot.x, py - h * rt.pivot.y, w, h};
}

}  // namespace

void CanvasFrame::Resolve(const GameObject* object, Rect& rect, CanvasFrame& frame) {
    // The walk ends here, so the transforms of a Canvas and of its parents have no effect.
    if (object->GetComponent<Canvas>()) {
        rect = Canvas::DesignRect();
        frame = {};
        return;
    }
    Rect parentRect;
    CanvasFrame parentFrame;
    ResolveParent(object, parentRect, parentFrame);
    if (auto* rt = object->GetComponent<RectTransform>()) {
        rect = Layout(*rt, parentRect);
        Vector2 pivot{rect.x + rect.width * rt->pivot.x, rect.y + rect.height * rt->pivot.y};
        frame = parentFrame.Compose(LocalFrame(object, pivot));
    } else {
        rect = parentRect;
        // The local position and scale still count without a RectTransform, about the centre of
        // the inherited rectangle.
        frame = parentFrame.Compose(LocalFrame(object, rect.center()));
    }
}

void RectTransform::SetCentered(Vector2 anchor, Vector2 position, Vector2 size) {
    anchorMin = anchorMax = anchor;
    pivot = {0.5f, 0.5f};
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {0, 0};
    sizeDelta = {-2 * inset, -2 * inset};
}

Rect RectTransform::LayoutRect() const {
    Rect parentRect;
    CanvasFrame parentFrame;
    ResolveParent(gameObject(), parentRect, parentFrame);
    return Layout(*this, parentRect);
}

Rect RectTransform::CanvasRect() const {
    Rect rect;
    CanvasFrame frame;
    CanvasFrame::Resolve(gameObject(), rect, frame);
    return frame.Apply(rect);
}

Vector2 RectTransform::size() const {
    Rect r = LayoutRect();
    return {r.width, r.height};
}

void RectTransform::CopyFieldsFrom(const Component& original) {
    const auto& o = dynamic_cast<const RectTransform&>(original);
    anchorMin = o.anchorMin;
    anchorMax = o.anchorMax;
    pivot = o.pivot;
    anchoredPosition = o.anchoredPosition;
    sizeDelta = o.sizeDelta;
}

}  // namespace engine
