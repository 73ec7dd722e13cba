// A controller's SDL events as the keys the game answers, the same on the
// desktop and in a browser (whose Gamepad API SDL reads with the standard
// mapping). No pad is needed: the events are made here as SDL sends them.
#include "base/engine/sdl/SdlPads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::InputEvent;

std::string Keys(const std::vector<InputEvent>& events) {
    std::string text;
    for (const InputEvent& e : events) {
        if (!text.empty()) text += " ";
        const bool down = e.kind == InputEvent::Kind::KeyDown;
        const bool up = e.kind == InputEvent::Kind::KeyUp;
        text += down ? "+" : up ? "-" : "?";
        text += std::to_string(static_cast<int>(e.key));
    }
    return text;
}

std::string Key(bool down, engine::KeyCode key) {
    return (down ? "+" : "-") + std::to_string(static_cast<int>(key));
}

SDL_Event Button(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = button;
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

SDL_Event Axis(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

TEST(SdlPads, ButtonsAndTheLeftStickAreTheGamesKeys) {
    using engine::KeyCode;
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        std::string keys;
    };
    const Case cases[] = {
        {"A presses Enter",
         {Button(SDL_CONTROLLER_BUTTON_A, true), Button(SDL_CONTROLLER_BUTTON_A, false)},
         Key(true, KeyCode::Return) + " " + Key(false, KeyCode::Return)},
        {"B is Escape", {Button(SDL_CONTROLLER_BUTTON_B, true)}, Key(true, KeyCode::Escape)},
        {"Start is Escape",
         {Button(SDL_CONTROLLER_BUTTON_START, true)},
         Key(true, KeyCode::Escape)},
        {"X turns a pair", {Button(SDL_CONTROLLER_BUTTON_X, true)}, Key(true, KeyCode::R)},
        {"the pad's left",
         {Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true)},
         Key(true, KeyCode::LeftArrow)},
        {"the right shoulder is Tab",
         {Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true)},
         Key(true, KeyCode::Tab)},
        {"a button the game leaves alone", {Button(SDL_CONTROLLER_BUTTON_GUIDE, true)}, ""},
        // Down is positive on SDL's axes: the stick pushed down is the down arrow.
        {"the stick down and back",
         {Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767), Axis(SDL_CONTROLLER_AXIS_LEFTY, 0)},
         Key(true, KeyCode::DownArrow) + " " + Key(false, KeyCode::DownArrow)},
        {"the stick right, then left",
         {Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000), Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000)},
         Key(true, KeyCode::RightArrow) + " " + Key(false, KeyCode::RightArrow) + " " +
             Key(true, KeyCode::LeftArrow)},
        {"a little lean is no press", {Axis(SDL_CONTROLLER_AXIS_LEFTX, 8000)}, ""},
        {"the right stick moves nothing", {Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767)}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SdlPads pads;
        std::vector<InputEvent> out;
        for (const SDL_Event& e : c.events) EXPECT_TRUE(pads.Translate(e, out));
        EXPECT_EQ(Keys(out), c.keys);
    }
}

// A held stick repeats its arrow as a held key does; a pad that comes and
// goes (here one SDL cannot open) and other events change nothing.
TEST(SdlPads, AHeldStickRepeatsAndOtherEventsAreLeftToTheBackend) {
    using engine::KeyCode;
    engine::SdlPads pads;
    std::vector<InputEvent> out;
    ASSERT_TRUE(pads.Translate(Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768), out));
    EXPECT_EQ(Keys(out), Key(true, KeyCode::UpArrow));
    out.clear();
    pads.Tick(engine::GamePad::kRepeatDelay + 0.01, out);
    EXPECT_NE(Keys(out).find(Key(true, KeyCode::UpArrow)), std::string::npos) << Keys(out);

    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = 99;
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 99;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    out.clear();
    EXPECT_TRUE(pads.Translate(added, out));
    EXPECT_TRUE(pads.Translate(removed, out));
    EXPECT_FALSE(pads.Translate(key, out));
    EXPECT_TRUE(out.empty());
}

}  // namespace
