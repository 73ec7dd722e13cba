/*
 * Turns the frame's pointer state into presses, drags, clicks and focus changes. Tick runs down,
 * held and up in that order; PointerDown picks the pressed selectable and the drag target from one
 * raycast, PointerHeld may turn the press into a drag, and PointerUp ends the drag before it
 * decides on a click. press_, drag_ and eligibleForClick_ carry the gesture from frame to frame.
 */
#include "base/engine/ui/EventSystem.h"

#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "base/engine/ui/Canvas.h"
#include "base/engine/ui/DragHandler.h"
#include "base/engine/ui/Graphic.h"
#include "base/engine/ui/InputField.h"
#include "base/engine/ui/Selectable.h"

namespace engine {

namespace {

// Interactability is not tested here, so a disabled button still stops the climb and the press
// does not fall through to a selectable above it.
Selectable* SelectableAbove(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        if (auto* s = t->gameObject()->GetComponent<Selectable>(); s && s->isActiveAndEnabled()) {
            return s;
        }
    }
    return nullptr;
}

// The cast goes sideways from Component to the DragHandler mixin. Handlers are gathered before
// they are called, so one that adds a component does not disturb the walk over components().
std::vector<DragHandler*> DragHandlersOf(GameObject* go) {
    std::vector<DragHandler*> out;
    for (const auto& c : go->components()) {
        if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<DragHandler*>(c.get())) out.push_back(h);
    }
    return out;
}

GameObject* DragTargetAbove(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        if (!DragHandlersOf(t->gameObject()).empty()) return t->gameObject();
    }
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? &e->System<EventSystem>() : nullptr;
}

Graphic* EventSystem::RaycastTop(Vector2 screen) {
    Graphic* top = nullptr;
    // Objects come bottom first, so each later hit replaces the earlier one and the last one left
    // is the topmost.
    Canvas::VisitAll([&](GameObject& go, const Rect* clip) {
        if (clip && !clip->Contains(screen)) return;
        for (const auto& c : go.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->IsAlive() || !g->isActiveAndEnabled() || !g->raycastTarget) continue;
            if (g->CanvasRect().Contains(screen)) top = g;
        }
    });
    return top;
}

bool EventSystem::IsPointerOverGameObject() {
    Engine* e = Engine::CurrentOrNull();
    return e && RaycastTop(e->input().pointerPosition) != nullptr;
}

void EventSystem::SetFocused(InputField* field) {
    InputField* old = focused_.get();
    // Replaced before the old field is told: its DeactivateInputField compares focused() with
    // itself and would otherwise clear the new focus.
    focused_ = field;
    if (old && old != field) old->DeactivateInputField();
}

void EventSystem::Tick(float /*deltaTime*/, float /*unscaledDeltaTime*/) {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return;
    const InputState& in = e->input();
    if (in.pointerDown) PointerDown(in.pointerPosition);
    // The press frame is left to PointerDown. A press and release within one frame still run both
    // ends and can click.
    if (in.pointerHeld && !in.pointerDown) PointerHeld(in.pointerPosition);
    if (in.pointerUp) PointerUp(in.pointerPosition);
}

void EventSystem::PointerDown(Vector2 at) {
    Graphic* hit = RaycastTop(at);
    GameObject* hitObject = hit ? hit->gameObject() : nullptr;
    Selectable* s = SelectableAbove(hitObject);
    press_ = nullptr;
    eligibleForClick_ = false;
    if (s && s->IsInteractable()) {
        press_ = s;
        eligibleForClick_ = true;
        s->SetPressed(true);
    }
    auto* field = dynamic_cast<InputField*>(press_.get());
    // Ends the old edit before OnPointerDown can start the next one, so onEndEdit of the old field
    // runs first.
    if (focused_ && focused_.get() != field) SetFocused(nullptr);
    if (press_) press_->OnPointerDown();
    drag_ = DragTargetAbove(hitObject);
    dragging_ = false;
    data_ = {at, at, {}, nullptr};
    last_ = at;
}

void EventSystem::PointerHeld(Vector2 at) {
    if (Selectable* s = press_.get()) {
        // Pressed look only while the pointer stays on it.
        Graphic* hit = RaycastTop(at);
        s->SetPressed(hit && SelectableAbove(hit->gameObject()) == s);
    }
    GameObject* target = drag_.get();
    if (!target) return;
    if (!dragging_) {
        // last_ stays at the press point until the threshold is reached, so no travel is lost:
        // with a threshold of 10, a press at x 100 held at 104 does nothing, and at 112 the drag
        // begins with a delta of 12.
        if (Vector2::Distance(at, data_.pressPosition) < dragThreshold) return;
        dragging_ = true;
        // A selectable that is itself the drag target keeps its press, and can still be clicked on
        // release.
        if (press_ && press_->gameObject() != target) {
            press_->SetPressed(false);
            press_ = nullptr;
            eligibleForClick_ = false;
        }
        data_.position = at;
        data_.delta = at - last_;
        data_.pointerDrag = target;
        for (DragHandler* h : DragHandlersOf(target)) h->OnBeginDrag(data_);
    }
    // The begin handlers have run in between, so the target is tested again.
    if (!drag_) return;
    data_.position = at;
    data_.delta = at - last_;
    last_ = at;
    for (DragHandler* h : DragHandlersOf(drag_.get())) h->OnDrag(data_);
}

void EventSystem::PointerUp(Vector2 at) {
    if (dragging_ && drag_) {
        data_.position = at;
        data_.delta = at - last_;
        for (DragHandler* h : DragHandlersOf(drag_.get())) h->OnEndDrag(data_);
    }
    dragging_ = false;
    drag_ = nullptr;
    // Cleared before the click runs, so a click handler that asks pressed() already gets null.
    Ref<Selectable> pressed = press_;
    press_ = nullptr;
    if (Selectable* s = pressed.get()) {
        s->SetPressed(false);
        Graphic* hit = RaycastTop(at);
        if (eligibleForClick_ && hit && SelectableAbove(hit->gameObject()) == s) {
            s->OnPointerClick();
        }
    }
    eligibleForClick_ = false;
}

}  // namespace engine
