#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

// A press and release on the same interactable button runs its click list.
class Button : public Selectable {
  public:
    Signal<> onClick;

    void OnPointerClick() override;
};

}  // namespace engine
