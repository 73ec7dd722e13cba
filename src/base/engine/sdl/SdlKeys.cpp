/*
 * Turns SDL input events into the engine's InputEvent values, and SDL key codes into its KeyCode.
 * Translate appends to the caller's list without clearing it and writes the left button's state
 * into the caller's flag, so nothing is kept here between calls. The result tells whether the kind
 * of event was taken, not whether something was appended: an unknown key or a right click gives
 * true and adds nothing. Key events go through FromSdl first, and a None from it is dropped.
 */
#include "base/engine/sdl/SdlKeys.h"

#include "base/engine/sdl/SdlRenderer.h"

namespace engine {

bool SdlKeys::Translate(const SDL_Event& e, bool& pointerDown, std::vector<InputEvent>& out) {
    // Subtracting from the design height moves the origin to the bottom left: with a height of
    // 1920, y 100 becomes 1820 and y 0 becomes 1920.
    auto at = [](int x, int y) {
        // The renderer already maps the window (or the page) to design pixels, y down.
        return Vector2{static_cast<float>(x), static_cast<float>(SdlRenderer::kHeight - y)};
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Other buttons add nothing and leave pointerDown as it was, yet the event still
            // counts as handled.
            if (e.button.button == SDL_BUTTON_LEFT) {
                pointerDown = true;
                out.push_back(
                    InputEvent::Pointer(InputEvent::Kind::PointerDown, at(e.button.x, e.button.y)));
            }
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) {
                pointerDown = false;
                out.push_back(
                    InputEvent::Pointer(InputEvent::Kind::PointerUp, at(e.button.x, e.button.y)));
            }
            return true;
        case SDL_MOUSEMOTION:
            out.push_back(
                InputEvent::Pointer(InputEvent::Kind::PointerMove, at(e.motion.x, e.motion.y)));
            return true;
        case SDL_MOUSEWHEEL: {
            // Up (away from the player) is positive; "natural" scrolling reports it flipped.
            float dy = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
            // A purely sideways scroll has a vertical amount of zero and adds no event.
            if (dy != 0) out.push_back(InputEvent::Wheel(dy));
            return true;
        }
        case SDL_TEXTINPUT:
            // SDL delivers typed text as UTF-8, and one event can hold several characters.
            out.push_back(InputEvent::Typed(e.text.text));
            return true;
        case SDL_KEYDOWN: {
            KeyCode k = FromSdl(e.key.keysym.sym);
            if (k == KeyCode::None) return true;
            // A held key repeats as fresh presses, so holding Backspace keeps deleting.
            if (e.key.repeat) out.push_back(InputEvent::Key(InputEvent::Kind::KeyUp, k));
            // On a repeat this follows the KeyUp pushed just before it, so the pair reads as
            // release, then press.
            out.push_back(InputEvent::Key(InputEvent::Kind::KeyDown, k));
            return true;
        }
        case SDL_KEYUP: {
            KeyCode k = FromSdl(e.key.keysym.sym);
            if (k != KeyCode::None) out.push_back(InputEvent::Key(InputEvent::Kind::KeyUp, k));
            return true;
        }
        default:
            return false;
    }
}

// Letters and digits have consecutive codes in SDL, so the offset within the range is enough:
// SDLK_c is 2 past SDLK_a and gives 'A' + 2 = 'C'. This relies on KeyCode using the ASCII values
// of capitals and digits.
KeyCode SdlKeys::FromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>('0' + (key - SDLK_0));
    // F5 becomes KeyCode::F1 + 4, so the engine's function keys must be numbered in the same
    // unbroken order.
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        // Android's Back button arrives as SDLK_AC_BACK and acts as Escape.
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

}  // namespace engine
