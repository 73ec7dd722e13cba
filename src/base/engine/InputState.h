#pragma once

#include <set>
#include <string>
#include <vector>

#include "base/engine/KeyCode.h"
#include "base/engine/Vector2.h"

namespace engine {

// One raw input event as a backend reports it.
struct InputEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        Text,
        Scroll,
        // The application went to the background (window focus lost, phone app
        // paused) or came back.
        FocusLost,
        FocusGained,
    };
    Kind kind;
    Vector2 position;  // screen pixels, origin bottom-left (pointer events)
    KeyCode key = KeyCode::None;
    std::string text;  // UTF-8 (text events)
    float scroll = 0;

    static InputEvent Pointer(Kind kind, Vector2 at) { return {kind, at, KeyCode::None, {}, 0}; }
    static InputEvent Key(Kind kind, KeyCode key) { return {kind, {}, key, {}, 0}; }
    static InputEvent Typed(std::string utf8) {
        return {Kind::Text, {}, KeyCode::None, std::move(utf8), 0};
    }
    static InputEvent Wheel(float delta) { return {Kind::Scroll, {}, KeyCode::None, {}, delta}; }
    static InputEvent Focus(bool gained) {
        return {gained ? Kind::FocusGained : Kind::FocusLost, {}, KeyCode::None, {}, 0};
    }
};

// A key pressed (a held key's repeats too) or text typed, with the
// modifiers held at that moment.
struct KeyPress {
    KeyCode key = KeyCode::None;  // None for typed text
    std::string text;
    bool control = false;
    bool shift = false;
};

// The polled input of the current frame, built from the frame's events.
struct InputState {
    bool pointerDown = false;  // pressed this frame
    bool pointerHeld = false;
    bool pointerUp = false;  // released this frame
    Vector2 pointerPosition;
    float scrollDelta = 0;
    std::set<KeyCode> keysHeld;
    std::set<KeyCode> keysDown;
    std::set<KeyCode> keysUp;
    std::string text;  // typed this frame
    // The frame's presses and typed text in the order they came: a field
    // reads every one (thirty quick Backspaces are thirty, not one).
    std::vector<KeyPress> presses;
    // Pressed this frame and already acted on by one part of the game.
    std::set<KeyCode> keysUsed;
    bool focused = true;  // the application is in the foreground

    // Forgets the per-frame flags and applies the frame's events in order.
    void BeginFrame(const std::vector<InputEvent>& events);
};

}  // namespace engine
