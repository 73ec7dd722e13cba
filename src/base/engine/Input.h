#pragma once

#include <string>
#include <vector>

#include "base/engine/InputState.h"
#include "base/engine/KeyCode.h"
#include "base/engine/Vector3.h"

namespace engine {

// Polled input of the current frame. Touch and the left mouse button are the
// one pointer (button 0). Polling is independent of the UI event system: a
// press on a button is a press here too.
class Input {
  public:
    [[nodiscard]] static bool GetMouseButtonDown(int button = 0);
    [[nodiscard]] static bool GetMouseButton(int button = 0);
    [[nodiscard]] static bool GetMouseButtonUp(int button = 0);
    // Screen pixels, origin bottom-left, z = 0.
    [[nodiscard]] static Vector3 mousePosition();
    [[nodiscard]] static float mouseScrollDelta();
    [[nodiscard]] static bool GetKeyDown(KeyCode key);
    [[nodiscard]] static bool GetKey(KeyCode key);
    [[nodiscard]] static bool GetKeyUp(KeyCode key);
    [[nodiscard]] static bool anyKeyDown();
    // One press, one action: whoever acts on a key pressed this frame marks
    // it, and the others leave it alone whatever order they run in.
    static void Use(KeyCode key);
    [[nodiscard]] static bool Used(KeyCode key);
    // UTF-8 text typed this frame.
    [[nodiscard]] static const std::string& inputString();
    // The frame's key presses and typed text, in order.
    [[nodiscard]] static const std::vector<KeyPress>& keyPresses();
};

}  // namespace engine
