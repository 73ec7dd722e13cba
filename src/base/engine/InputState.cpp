/*
 * Folds a frame's raw events into state that can be polled. What belongs to one frame is cleared
 * first, then the events are applied in order; held keys, the pointer position, its held flag and
 * the focus carry over.
 */
#include "base/engine/InputState.h"

#include "base/engine/SecretMemory.h"

namespace engine {

void InputState::BeginFrame(const std::vector<InputEvent>& events) {
    pointerDown = false;
    pointerUp = false;
    scrollDelta = 0;
    keysDown.clear();
    keysUp.clear();
    keysUsed.clear();
    // Zeroed, not just emptied: typed text is card digits at times.
    SecretMemory::Wipe(text);
    for (KeyPress& press : presses) SecretMemory::Wipe(press.text);
    presses.clear();
    auto held = [this](KeyCode a, KeyCode b) {
        return keysHeld.contains(a) || keysHeld.contains(b);
    };
    for (const auto& e : events) {
        switch (e.kind) {
            case InputEvent::Kind::PointerDown:
                pointerPosition = e.position;
                // A second PointerDown without a release is no new press. A press and release
                // within one frame leave both pointerDown and pointerUp true with pointerHeld
                // false, so a quick tap is not lost.
                if (!pointerHeld) pointerDown = true;
                pointerHeld = true;
                break;
            case InputEvent::Kind::PointerMove:
                pointerPosition = e.position;
                break;
            case InputEvent::Kind::PointerUp:
                pointerPosition = e.position;
                if (pointerHeld) pointerUp = true;
                pointerHeld = false;
                break;
            case InputEvent::Kind::KeyDown:
                // Must come before the insert below, which would make every key look held. A
                // repeat therefore adds to presses but not to keysDown.
                if (!keysHeld.contains(e.key)) keysDown.insert(e.key);
                keysHeld.insert(e.key);
                // Recorded after the insert, so pressing Shift itself is listed with shift true.
                presses.push_back({e.key,
                                   {},
                                   held(KeyCode::LeftControl, KeyCode::RightControl),
                                   held(KeyCode::LeftShift, KeyCode::RightShift)});
                break;
            case InputEvent::Kind::KeyUp:
                // A release of a key that was not held is ignored.
                if (keysHeld.erase(e.key)) keysUp.insert(e.key);
                break;
            case InputEvent::Kind::Text:
                text += e.text;
                presses.push_back({KeyCode::None, e.text, false, false});
                break;
            case InputEvent::Kind::Scroll:
                scrollDelta += e.scroll;
                break;
            case InputEvent::Kind::FocusLost:
            case InputEvent::Kind::FocusGained:
                focused = e.kind == InputEvent::Kind::FocusGained;
                break;
        }
    }
}

}  // namespace engine
