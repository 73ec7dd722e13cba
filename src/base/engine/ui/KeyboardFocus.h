#pragma once

#include <functional>
#include <vector>

#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "base/engine/ui/Rect.h"

namespace engine {

class RectTransform;
class Selectable;

// Keys for the panels: Tab and Shift-Tab (and the arrows) move a focus
// between the widgets the pointer could press now, which are those of the
// panel on top; Enter presses the focused one (a field starts its edit);
// Escape presses the panel's cancel button. The focus shows as a ring from
// the first key on and hides again when the pointer presses.
class KeyboardFocus : public Component {
  public:
    // While this holds the keys belong to someone else (the board).
    std::function<bool()> standAside;
    // The ring drawn around the focused widget, on a canvas above the panels.
    Ref<RectTransform> ring;
    // How far the ring stands out of the widget, in canvas pixels.
    float ringMargin = 12;

    [[nodiscard]] Selectable* focused() const { return focused_.get(); }
    [[nodiscard]] bool showing() const { return showing_; }
    // Interactable widgets whose middle the pointer would reach, in reading
    // order: top to bottom, then left to right.
    [[nodiscard]] static std::vector<Selectable*> Reachable();
    // The widget's area on the canvas.
    [[nodiscard]] static Rect AreaOf(const Selectable& s);

  protected:
    void Update() override;
    void LateUpdate() override;

  private:
    void Step(const std::vector<Selectable*>& reachable, int by);
    void Toward(const std::vector<Selectable*>& reachable, float dx, float dy);
    void Focus(Selectable* s);
    void Press();
    bool Cancel(const std::vector<Selectable*>& reachable);

    Ref<Selectable> focused_;
    bool showing_ = false;
    // The field being edited when the last frame ended: its Enter is its own.
    bool wasEditing_ = false;
};

}  // namespace engine
