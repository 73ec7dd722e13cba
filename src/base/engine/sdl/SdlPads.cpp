/*
 * Opens game controllers as SDL reports them and turns their buttons and left stick into the
 * engine's key events. Translate takes the device, button and axis events, while Tick passes time
 * on to the stick logic; both append to the caller's list. SDL reports one axis at a time, so the
 * last x and y are remembered and handed over as a pair, shared by the open controllers.
 */
#include "base/engine/sdl/SdlPads.h"

#include <utility>

namespace engine {

// A successful start is matched by one quit in the destructor; after a failed one there is nothing
// to quit.
SdlPads::SdlPads() : started_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

SdlPads::~SdlPads() {
    // The controllers are closed while their subsystem is still running.
    for (SDL_GameController* pad : controllers_) SDL_GameControllerClose(pad);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<GamePad::Button> SdlPads::ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamePad::Button::A;
        case SDL_CONTROLLER_BUTTON_B:
            return GamePad::Button::B;
        case SDL_CONTROLLER_BUTTON_X:
            return GamePad::Button::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamePad::Button::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamePad::Button::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return GamePad::Button::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamePad::Button::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamePad::Button::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamePad::Button::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamePad::Button::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamePad::Button::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamePad::Button::DpadRight;
        default:
            return std::nullopt;
    }
}

void SdlPads::Tick(double seconds, std::vector<InputEvent>& out) {
    for (InputEvent& k : stick_.Tick(seconds)) out.push_back(std::move(k));
}

bool SdlPads::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, while for a removed device it is an instance id,
            // hence the search by id below. A failed open gives null and is not stored.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                controllers_.push_back(pad);
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    // The erase invalidates the iterator, so the loop must end here.
                    controllers_.erase(it);
                    break;
                }
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // A button without a mapping adds nothing but still counts as handled.
            if (auto button = ButtonOf(e.cbutton.button)) {
                for (InputEvent& k : GamePad::Press(*button, e.type == SDL_CONTROLLERBUTTONDOWN)) {
                    out.push_back(std::move(k));
                }
            }
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            // Axes run from -32768 to 32767 with down positive.
            const float v = static_cast<float>(e.caxis.value) / 32767.f;
            // A full push to the right gives 1.0; y is negated so that up is positive. Other axes
            // leave the stored pair as it was.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = v;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = -v;
            for (InputEvent& k : stick_.Stick(stickX_, stickY_)) out.push_back(std::move(k));
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine
