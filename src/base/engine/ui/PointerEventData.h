#pragma once

#include "base/engine/Vector2.h"

namespace engine {

class GameObject;

// What a drag handler is told: the pointer in screen pixels (origin bottom-left).
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    // Movement since the previous drag event.
    Vector2 delta;
    GameObject* pointerDrag = nullptr;
};

}  // namespace engine
