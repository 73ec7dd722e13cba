#pragma once

#include <vector>

#include "base/engine/InputState.h"
#include "base/engine/KeyCode.h"

namespace engine {

// A game controller read as the keys the game already answers: the stick
// and the pad are the arrows, A is Enter, B is Escape, the right shoulder is
// Tab and the left one Shift-Tab, X turns a pair (R) and Start pauses
// (Escape). The backend turns its controller events into these calls, so
// every screen that takes the keys takes the controller too.
class GamePad {
  public:
    enum class Button {
        A,
        B,
        X,
        Y,
        Back,
        Start,
        LeftShoulder,
        RightShoulder,
        DpadUp,
        DpadDown,
        DpadLeft,
        DpadRight,
    };

    // The stick counts as pushed past this much of its travel and as let go
    // again within the second, so a hand resting near the edge sends one
    // press, not a stream.
    static constexpr float kPush = 0.6f;
    static constexpr float kRelease = 0.35f;

    // The key events of a button going down or coming up.
    [[nodiscard]] static std::vector<InputEvent> Press(Button button, bool down);
    // The left stick now, each axis from -1 to 1 with up and right positive:
    // an arrow goes down when the stick leans that way and up when it comes back.
    [[nodiscard]] std::vector<InputEvent> Stick(float x, float y);
    // Time passing with the stick held over: after kRepeatDelay its arrows
    // press again every kRepeatEvery seconds, as a held key repeats.
    [[nodiscard]] std::vector<InputEvent> Tick(double seconds);

    static constexpr double kRepeatDelay = 0.4;
    static constexpr double kRepeatEvery = 0.15;

  private:
    KeyCode horizontal_ = KeyCode::None;
    KeyCode vertical_ = KeyCode::None;
    // Seconds until the held arrows press again.
    double repeatIn_ = kRepeatDelay;
};

}  // namespace engine
