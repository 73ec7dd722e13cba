/*
 * Lists the canvases of the current engine and walks their object trees in draw order.
 * SortedCanvases picks the outermost active canvases, Visit walks one tree depth first, and
 * VisitAll joins those walks, handing each object the clip that the masks above it leave. A later
 * object in the walk lies over an earlier one.
 */
#include "base/engine/ui/Canvas.h"

#include <algorithm>
#include <optional>

#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "base/engine/ui/EventSystem.h"
#include "base/engine/ui/RectMask.h"
#include "base/engine/ui/RectTransform.h"

namespace engine {

void Canvas::Awake() {
    // A scene with UI gets its pointer routing without asking for it.
    (void)gameObject()->engine().System<EventSystem>();
}

std::vector<Canvas*> Canvas::SortedCanvases() {
    std::vector<Canvas*> out;
    Engine* e = Engine::CurrentOrNull();
    if (!e) return out;
    e->ForEachComponent<Canvas>([&](Canvas& c) {
        if (!c.isActiveAndEnabled()) return;
        // A canvas nested in another one draws as part of it.
        const Transform* p = c.transform()->parent();
        // The search starts at the parent, since from its own object the canvas could find itself.
        if (p && p->gameObject()->GetComponentInParent<Canvas>()) return;
        out.push_back(&c);
    });
    // Stable, so canvases of equal order keep the engine's listing order: 0, 5, 0 becomes first 0,
    // second 0, 5.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

namespace {

void VisitTree(GameObject& object, std::optional<Rect> clip,
               const std::function<void(GameObject&, const Rect*)>& fn) {
    if (!object.activeInHierarchy()) return;
    fn(object, clip ? &*clip : nullptr);
    // Read after the object's own call, so a mask clips its descendants but not itself. `clip` is
    // this call's own copy, so siblings keep theirs.
    if (auto* mask = object.GetComponent<RectMask>(); mask && mask->isActiveAndEnabled()) {
        Rect r = mask->CanvasRect();
        clip = clip ? Rect::Intersect(*clip, r) : r;
    }
    // Copy: a visitor may reorder or add children.
    std::vector<Transform*> children = object.transform()->children();
    for (Transform* child : children) VisitTree(*child->gameObject(), clip, fn);
}

}  // namespace

void Canvas::Visit(const std::function<void(GameObject&, const Rect* clip)>& fn) const {
    VisitTree(*gameObject(), std::nullopt, fn);
}

void Canvas::VisitAll(const std::function<void(GameObject&, const Rect* clip)>& fn) {
    for (Canvas* c : SortedCanvases()) c->Visit(fn);
}

void Canvas::CopyFieldsFrom(const Component& original) {
    sortingOrder = dynamic_cast<const Canvas&>(original).sortingOrder;
}

}  // namespace engine
