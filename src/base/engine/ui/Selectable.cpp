/*
 * Chooses a tint from the widget's state in LateUpdate and hands it to the target graphic, so a
 * changed flag or colour shows without any notification. The disabled colour takes precedence over
 * the pressed one.
 */
#include "base/engine/ui/Selectable.h"

#include "base/engine/GameObject.h"

namespace engine {

Graphic* Selectable::target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::LateUpdate() {
    if (Graphic* g = target()) {
        g->SetStateTint(!interactable ? colors.disabledColor
                        : pressed_    ? colors.pressedColor
                                      : colors.normalColor);
    }
}

void Selectable::OnDisable() {
    // Otherwise a widget disabled while held could still count as pressed once enabled again.
    pressed_ = false;
    if (Graphic* g = target()) g->SetStateTint(colors.normalColor);
}

void Selectable::CopyFieldsFrom(const Component& original) {
    const auto& o = dynamic_cast<const Selectable&>(original);
    interactable = o.interactable;
    colors = o.colors;
    // The copy's own graphic when the original pointed at its own.
    if (o.targetGraphic && o.targetGraphic->gameObject() != o.gameObject()) {
        targetGraphic = o.targetGraphic;
    }
}

}  // namespace engine
