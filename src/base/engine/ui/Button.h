#pragma once

#include "base/engine/ui/Selectable.h"
#include "base/engine/ui/Signal.h"

namespace engine {

// A press and release on the same interactable button runs its click list.
class Button : public Selectable {
  public:
    Signal<> onClick;
    // Escape presses it while its panel is on top, as a panel's close button.
    bool cancel = false;

    void OnPointerClick() override;
};

}  // namespace engine
