/*
 * Turns controller buttons and stick positions into key-down and key-up events, handed back to the
 * caller as lists. Button presses keep no state. The stick does: each axis remembers the arrow it
 * holds, Stick updates those two fields and sends the difference, and Tick repeats whatever they
 * hold on a countdown that Stick restarts.
 */
#include "base/engine/GamePad.h"

#include <cmath>

namespace engine {

namespace {

using Kind = InputEvent::Kind;

KeyCode KeyOf(GamePad::Button button) {
    switch (button) {
        case GamePad::Button::A:
            return KeyCode::Return;
        case GamePad::Button::B:
        case GamePad::Button::Start:
            return KeyCode::Escape;
        case GamePad::Button::X:
            return KeyCode::R;
        case GamePad::Button::LeftShoulder:
        case GamePad::Button::RightShoulder:
            return KeyCode::Tab;
        case GamePad::Button::DpadUp:
            return KeyCode::UpArrow;
        case GamePad::Button::DpadDown:
            return KeyCode::DownArrow;
        case GamePad::Button::DpadLeft:
            return KeyCode::LeftArrow;
        case GamePad::Button::DpadRight:
            return KeyCode::RightArrow;
        default:
            // Y and Back end here, and Press then returns an empty list.
            return KeyCode::None;
    }
}

// One axis: the arrow held now, given where the stick stands.
KeyCode Lean(float value, KeyCode held, KeyCode negative, KeyCode positive) {
    // Two thresholds stop flicker. At 0.5 a held Right stays held, since 0.5 is above 0.35, but
    // from rest the same 0.5 gives None, being under 0.6. A swing from 0.7 to -0.7 goes straight
    // to the opposite arrow.
    const float reach = std::abs(value);
    const KeyCode toward = value < 0 ? negative : positive;
    if (held != KeyCode::None && held == toward && reach > GamePad::kRelease) return held;
    if (reach >= GamePad::kPush) return toward;
    return KeyCode::None;
}

// The release goes out before the new press, so one axis never has both its arrows down.
void Change(std::vector<InputEvent>& out, KeyCode& held, KeyCode now) {
    if (now == held) return;
    if (held != KeyCode::None) out.push_back(InputEvent::Key(Kind::KeyUp, held));
    if (now != KeyCode::None) out.push_back(InputEvent::Key(Kind::KeyDown, now));
    held = now;
}

}  // namespace

std::vector<InputEvent> GamePad::Press(Button button, bool down) {
    std::vector<InputEvent> out;
    const KeyCode key = KeyOf(button);
    if (key == KeyCode::None) return out;
    const Kind kind = down ? Kind::KeyDown : Kind::KeyUp;
    // Shift is held around the left shoulder's Tab: back through the panel.
    const bool shifted = button == Button::LeftShoulder;
    // Shift goes down first because InputState records the modifiers at the moment Tab's KeyDown
    // is applied.
    if (shifted && down) out.push_back(InputEvent::Key(kind, KeyCode::LeftShift));
    out.push_back(InputEvent::Key(kind, key));
    if (shifted && !down) out.push_back(InputEvent::Key(kind, KeyCode::LeftShift));
    return out;
}

std::vector<InputEvent> GamePad::Stick(float x, float y) {
    std::vector<InputEvent> out;
    Change(out, horizontal_, Lean(x, horizontal_, KeyCode::LeftArrow, KeyCode::RightArrow));
    Change(out, vertical_, Lean(y, vertical_, KeyCode::DownArrow, KeyCode::UpArrow));
    // A change on either axis restarts the full delay for both.
    if (!out.empty()) repeatIn_ = kRepeatDelay;
    return out;
}

std::vector<InputEvent> GamePad::Tick(double seconds) {
    std::vector<InputEvent> out;
    if (horizontal_ == KeyCode::None && vertical_ == KeyCode::None) return out;
    repeatIn_ -= seconds;
    if (repeatIn_ > 0) return out;
    // Set afresh rather than added to, so one long tick of a second gives one repeat, not several.
    repeatIn_ = kRepeatEvery;
    // A repeat is a fresh press, as the keyboard's are.
    for (KeyCode held : {horizontal_, vertical_}) {
        if (held == KeyCode::None) continue;
        // The KeyUp is needed: InputState reports a key in keysDown only if it was not held
        // already.
        out.push_back(InputEvent::Key(Kind::KeyUp, held));
        out.push_back(InputEvent::Key(Kind::KeyDown, held));
    }
    return out;
}

}  // namespace engine
