#pragma once

#include "base/engine/Color.h"
#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "base/engine/ui/Graphic.h"

namespace engine {

// A widget the pointer can press: it takes presses only while interactable,
// and shows its state by tinting its target graphic (by default the graphic
// on its own object). A non-interactable widget still takes the press away
// from what lies under it.
class Selectable : public Component {
  public:
    struct ColorBlock {
        Color normalColor = Color::white();
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool interactable = true;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    [[nodiscard]] Graphic* target() const;
    [[nodiscard]] bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // Held down by the pointer that pressed it, and still over it.
    [[nodiscard]] bool isPressed() const { return pressed_; }

    // The event system's calls.
    virtual void OnPointerDown() {}
    virtual void OnPointerClick() {}
    void SetPressed(bool pressed) { pressed_ = pressed; }

    void CopyFieldsFrom(const Component& original) override;

  protected:
    void LateUpdate() override;
    void OnDisable() override;

  private:
    bool pressed_ = false;
};

}  // namespace engine
