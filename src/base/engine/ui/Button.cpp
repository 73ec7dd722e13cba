/*
 * Runs the click list when a click arrives, provided the button is interactable at that moment.
 */
#include "base/engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
