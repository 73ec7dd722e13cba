/*
 * Moves a keyboard focus between the widgets that the pointer could press, and presses the focused
 * one. Update turns the frame's unused keys into one action on the list from Reachable: Escape
 * clicks a cancel button, Tab steps along the list, arrows go to the best widget in their
 * direction, Return or Space presses. Moves end in Focus, which also scrolls and opens input
 * fields. LateUpdate then places the ring and notes for the next Update whether a field is being
 * edited.
 */
#include "base/engine/ui/KeyboardFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/engine/GameObject.h"
#include "base/engine/Input.h"
#include "base/engine/ui/Button.h"
#include "base/engine/ui/Canvas.h"
#include "base/engine/ui/EventSystem.h"
#include "base/engine/ui/Graphic.h"
#include "base/engine/ui/InputField.h"
#include "base/engine/ui/RectTransform.h"
#include "base/engine/ui/ScrollRect.h"
#include "base/engine/ui/Selectable.h"

namespace engine {

namespace {

// Rows of a panel line up within this many pixels.
constexpr float kSameRow = 24;

// Climbs from the hit graphic, so a label inside a button counts as the button. It has to choose
// as the EventSystem does for a press, or the keyboard would reach widgets that a click does not.
Selectable* FocusableAbove(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        if (auto* s = t->gameObject()->GetComponent<Selectable>(); s && s->isActiveAndEnabled()) {
            return s;
        }
    }
    return nullptr;
}

// A key that someone has marked with Input::Use this frame no longer counts, so one press is not
// acted on twice.
bool Fresh(KeyCode key) {
    return Input::GetKeyDown(key) && !Input::Used(key);
}

// The scrolling view the widget is listed in, if any.
ScrollRect* ScrollOf(const Selectable& s) {
    // Starts at the parent: a widget on the scroll view's own object is not part of its content.
    for (Transform* t = s.transform()->parent(); t; t = t->parent()) {
        if (auto* scroll = t->gameObject()->GetComponent<ScrollRect>();
            scroll && scroll->isActiveAndEnabled() && scroll->content) {
            return scroll;
        }
    }
    return nullptr;
}

// A widget of a scrolling list whose middle is scrolled out of its view, in a
// view the pointer reaches: scrolling would bring it under the pointer.
bool ScrolledOut(const Selectable& s, const Rect& area) {
    ScrollRect* scroll = ScrollOf(s);
    if (!scroll) return false;
    const Rect view = scroll->ViewRect();
    // The middle is in view, so whatever hid it from the raycast lies on top of it, and scrolling
    // is no answer.
    if (view.Contains(area.center())) return false;
    // Tests the view's middle, so a list lying under another panel does not offer its scrolled-out
    // rows.
    Graphic* top = EventSystem::RaycastTop(view.center());
    return top && top->transform()->IsChildOf(scroll->transform());
}

bool ShiftHeld() {
    return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
}

}  // namespace

// The widget's own rectangle comes first, then that of its target graphic. With neither the result
// is empty, and Reachable leaves the widget out.
Rect KeyboardFocus::AreaOf(const Selectable& s) {
    if (auto* rt = s.gameObject()->GetComponent<RectTransform>()) return rt->CanvasRect();
    if (Graphic* g = s.target()) return g->CanvasRect();
    return {};
}

std::vector<Selectable*> KeyboardFocus::Reachable() {
    std::vector<Selectable*> out;
    Canvas::VisitAll([&](GameObject& go, const Rect*) {
        auto* s = go.GetComponent<Selectable>();
        if (!s || !s->IsInteractable()) return;
        const Rect area = AreaOf(*s);
        if (area.width <= 0 || area.height <= 0) return;
        // What the pointer would press at the widget's middle: covered
        // widgets, and those of panels underneath, are out of reach.
        Graphic* top = EventSystem::RaycastTop(area.center());
        if (top && FocusableAbove(top->gameObject()) == s) {
            out.push_back(s);
        } else if (ScrolledOut(*s, area)) {
            out.push_back(s);
        }
    });
    std::stable_sort(out.begin(), out.end(), [](Selectable* a, Selectable* b) {
        const Vector2 ca = AreaOf(*a).center();
        const Vector2 cb = AreaOf(*b).center();
        if (std::abs(ca.y - cb.y) > kSameRow) return ca.y > cb.y;
        return ca.x < cb.x;
    });
    return out;
}

void KeyboardFocus::Update() {
    // Only the ring goes; focused_ stays, so the next Tab or arrow brings it back on the same
    // widget if that is still reachable.
    if (Input::GetMouseButtonDown(0)) showing_ = false;
    if (standAside && standAside()) {
        showing_ = false;
        return;
    }
    const bool tab = Fresh(KeyCode::Tab);
    // Left and right move the caret of a field being edited; Space types there.
    const bool editing = wasEditing_;
    const bool enter = Fresh(KeyCode::Return) || (!editing && Fresh(KeyCode::Space));
    const bool escape = Fresh(KeyCode::Escape);
    const bool up = Fresh(KeyCode::UpArrow);
    const bool down = Fresh(KeyCode::DownArrow);
    const bool left = !editing && Fresh(KeyCode::LeftArrow);
    const bool right = !editing && Fresh(KeyCode::RightArrow);
    // Leaves before Reachable, which raycasts through all canvases for each candidate and is too
    // much work for a frame without keys.
    if (!tab && !enter && !escape && !up && !down && !left && !right) return;

    const std::vector<Selectable*> reachable = Reachable();
    // Escape needs no visible focus, so it is handled before the checks on the focused widget.
    if (escape && Cancel(reachable)) return;
    if (reachable.empty()) return;
    Selectable* now = focused_.get();
    // Lost also covers a widget that still exists but has been covered or disabled, for instance
    // by a panel opened over it.
    const bool lost = !now || std::find(reachable.begin(), reachable.end(), now) == reachable.end();
    // Tab is used up even when it only brings the ring back.
    if (tab) Input::Use(KeyCode::Tab);
    if (lost || !showing_) {
        // The first key shows where the focus is before it acts.
        if (!tab && !up && !down && !left && !right) return;
        showing_ = true;
        Focus(lost ? reachable.front() : now);
        return;
    }
    if (tab) {
        Step(reachable, ShiftHeld() ? -1 : 1);
    } else if (up || down || left || right) {
        // Canvas y grows upwards, so up is +1.
        const float dx = left ? -1.f : right ? 1.f : 0.f;
        const float dy = up ? 1.f : down ? -1.f : 0.f;
        Toward(reachable, dx, dy);
    } else if (enter && !(editing && dynamic_cast<InputField*>(now))) {
        // Marked before Press, so handlers run by the click already find both keys used. A field
        // in the middle of an edit does not get here: its Return ends the edit and must not open
        // it again.
        Input::Use(KeyCode::Return);
        Input::Use(KeyCode::Space);
        Press();
    }
}

void KeyboardFocus::LateUpdate() {
    EventSystem* es = EventSystem::current();
    // Kept from the end of this frame because by the next Update the field may already have ended
    // its edit on the very Return that is being judged.
    wasEditing_ = es && es->focused() != nullptr;
    RectTransform* r = ring.get();
    if (!r) return;
    Selectable* s = focused_.get();
    // Checked each frame, so the ring disappears as soon as the widget is destroyed or stops being
    // interactable.
    const bool shown = showing_ && s && s->IsInteractable();
    if (r->gameObject()->activeSelf() != shown) r->gameObject()->SetActive(shown);
    if (!shown) return;
    const Rect area = AreaOf(*s);
    // The margin is added on both sides: a 100 × 40 widget with a margin of 4 gets a 108 × 48
    // ring. Placed anew each frame, it follows a widget that scrolls.
    r->SetCentered({0, 0}, area.center(),
                   {area.width + 2 * ringMargin, area.height + 2 * ringMargin});
}

void KeyboardFocus::Step(const std::vector<Selectable*>& reachable, int by) {
    auto at = std::find(reachable.begin(), reachable.end(), focused_.get());
    const auto n = static_cast<long>(reachable.size());
    // Adding n keeps the remainder from going negative: with 4 widgets, a step of -1 from index 0
    // gives 3. A focus not in the list starts at 0. The list must not be empty, which Update
    // checks.
    const long i = at == reachable.end() ? 0 : (at - reachable.begin() + by + n) % n;
    Focus(reachable[static_cast<size_t>(i)]);
}

void KeyboardFocus::Toward(const std::vector<Selectable*>& reachable, float dx, float dy) {
    Selectable* from = focused_.get();
    if (!from) return;
    const Vector2 c = AreaOf(*from).center();
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : reachable) {
        if (s == from) continue;
        const Vector2 d = AreaOf(*s).center() - c;
        const float along = d.x * dx + d.y * dy;
        // Skips widgets level with or behind the focused one; if none is ahead, the focus stays
        // where it is.
        if (along <= 1) continue;
        const float across = std::abs(d.x * dy - d.y * dx);
        // Straight ahead beats nearer but off to the side.
        const float score = along + 2 * across;
        // Going right, a widget at offset (100, 0) scores 100 and one at (40, 40) scores 40 + 80 =
        // 120, so the first wins. On equal scores the earlier one in the list stays.
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    if (best) Focus(best);
}

void KeyboardFocus::Focus(Selectable* s) {
    EventSystem* es = EventSystem::current();
    // Ends the edit of the field being left, but not when the focus lands on that same field
    // again.
    if (es && es->focused() && es->focused() != s) es->SetFocused(nullptr);
    focused_ = s;
    // Brings a row that ScrolledOut let into the list back into view.
    if (ScrollRect* scroll = s ? ScrollOf(*s) : nullptr) scroll->ScrollToShow(AreaOf(*s));
    // A field takes the typing as soon as the focus reaches it.
    if (auto* field = dynamic_cast<InputField*>(s)) field->ActivateInputField();
}

void KeyboardFocus::Press() {
    Selectable* s = focused_.get();
    if (!s) return;
    // A field is opened for typing instead of clicked, which lets Return resume an edit it ended
    // before.
    if (auto* field = dynamic_cast<InputField*>(s)) {
        field->ActivateInputField();
        return;
    }
    s->OnPointerClick();
}

bool KeyboardFocus::Cancel(const std::vector<Selectable*>& reachable) {
    // Goes from the end of the list, so of several cancel buttons the last one is clicked. Only
    // reachable ones are listed, which leaves out the close button of a covered panel.
    for (auto it = reachable.rbegin(); it != reachable.rend(); ++it) {
        auto* b = dynamic_cast<Button*>(*it);
        if (!b || !b->cancel) continue;
        // Used before the click, so code run by the click does not take the same Escape for its
        // own.
        Input::Use(KeyCode::Escape);
        b->OnPointerClick();
        return true;
    }
    return false;
}

}  // namespace engine
