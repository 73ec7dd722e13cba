// The controller arrives as the keys the screens already answer.
#include "base/engine/GamePad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using Kind = InputEvent::Kind;

// "+Return" for a key going down, "-Return" for one coming up.
std::string Written(const std::vector<InputEvent>& events) {
    // Keys are written as their enum numbers, joined by single spaces, and no events give an empty
    // string. The order of events is kept, so the tests check that as well.
    std::string out;
    for (const InputEvent& e : events) {
        if (!out.empty()) out += ' ';
        // Any other kind becomes '?', which matches no expected text and so fails the test.
        out += e.kind == Kind::KeyDown ? '+' : e.kind == Kind::KeyUp ? '-' : '?';
        out += std::to_string(static_cast<int>(e.key));
    }
    return out;
}

// Spells one event exactly as Written does; the two must change together.
std::string K(char sign, KeyCode key) {
    return std::string(1, sign) + std::to_string(static_cast<int>(key));
}

TEST(GamePadTest, ButtonsPressTheKeysOfTheirActions) {
    struct Case {
        GamePad::Button button;
        KeyCode key;
    };
    // B and Start share Escape, so a key does not tell which button was pressed.
    const Case cases[] = {
        {GamePad::Button::A, KeyCode::Return},
        {GamePad::Button::B, KeyCode::Escape},
        {GamePad::Button::Start, KeyCode::Escape},
        {GamePad::Button::X, KeyCode::R},
        {GamePad::Button::RightShoulder, KeyCode::Tab},
        {GamePad::Button::DpadUp, KeyCode::UpArrow},
        {GamePad::Button::DpadDown, KeyCode::DownArrow},
        {GamePad::Button::DpadLeft, KeyCode::LeftArrow},
        {GamePad::Button::DpadRight, KeyCode::RightArrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.button));
        EXPECT_EQ(Written(GamePad::Press(c.button, true)), K('+', c.key));
        EXPECT_EQ(Written(GamePad::Press(c.button, false)), K('-', c.key));
    }
    // Back has no key and gives no events at all.
    EXPECT_EQ(Written(GamePad::Press(GamePad::Button::Back, true)), "");
}

TEST(GamePadTest, TheLeftShoulderIsShiftTabForAFrame) {
    InputState state;
    // The events go through InputState because the point is what a screen sees in one frame: Shift
    // must already be held when Tab goes down.
    state.BeginFrame(GamePad::Press(GamePad::Button::LeftShoulder, true));
    EXPECT_TRUE(state.keysDown.contains(KeyCode::Tab));
    EXPECT_TRUE(state.keysHeld.contains(KeyCode::LeftShift));
    // Letting go must release both keys, or Shift would stay held and alter later key presses.
    state.BeginFrame(GamePad::Press(GamePad::Button::LeftShoulder, false));
    EXPECT_FALSE(state.keysHeld.contains(KeyCode::LeftShift));
    EXPECT_FALSE(state.keysHeld.contains(KeyCode::Tab));
}

TEST(GamePadTest, TheStickPressesAnArrowOncePerLean) {
    // One pad serves all the moves, because what a position sends depends on which arrows are
    // already down.
    GamePad pad;
    struct Move {
        float x, y;
        std::string events;
    };
    // The rows must stay in this order. Pressing takes a stronger lean than holding: 0.3 from rest
    // sends nothing, yet 0.4 keeps an arrow that 0.7 pressed, and 0.2 releases it. This gap stops
    // a stick near the limit from sending presses over and over. Positive y is up. At (-0.8, -0.7)
    // only Left is new, as Down is still held from the row before, and the horizontal axis is
    // written first.
    const Move moves[] = {
        {0.3f, 0, ""},                            // resting off centre
        {0.7f, 0, K('+', KeyCode::RightArrow)},   // pushed right
        {0.9f, 0.1f, ""},                         // further: still the one press
        {0.4f, 0, ""},                            // easing back, still leaning
        {0.2f, 0, K('-', KeyCode::RightArrow)},   // back to the middle
        {0, -0.65f, K('+', KeyCode::DownArrow)},  // down
        {-0.8f, -0.7f, K('+', KeyCode::LeftArrow)},
        {0, 0, K('-', KeyCode::LeftArrow) + " " + K('-', KeyCode::DownArrow)},
        // Straight across: one arrow comes up as the other goes down.
        {0, 0.7f, K('+', KeyCode::UpArrow)},
        {0, -0.7f, K('-', KeyCode::UpArrow) + " " + K('+', KeyCode::DownArrow)},
    };
    int i = 0;
    for (const Move& m : moves) {
        SCOPED_TRACE(i++);
        EXPECT_EQ(Written(pad.Stick(m.x, m.y)), m.events);
    }
}

TEST(GamePadTest, AStickHeldOverRepeatsItsArrowsLikeAHeldKey) {
    GamePad pad;
    EXPECT_EQ(Written(pad.Tick(5)), "");  // nothing held, nothing repeats
    // Leaning into a corner holds two arrows at once, so the repeats below must cover both.
    ASSERT_EQ(Written(pad.Stick(0.9f, 0.9f)),
              K('+', KeyCode::RightArrow) + " " + K('+', KeyCode::UpArrow));
    // Stops 0.05 s short of the first repeat; the tick of 0.1 that follows ends 0.05 s past it.
    EXPECT_EQ(Written(pad.Tick(GamePad::kRepeatDelay - 0.05)), "");
    // A repeat is a release followed by a new press for each held arrow, so it registers as a
    // fresh key down.
    const std::string again = K('-', KeyCode::RightArrow) + " " + K('+', KeyCode::RightArrow) +
                              " " + K('-', KeyCode::UpArrow) + " " + K('+', KeyCode::UpArrow);
    EXPECT_EQ(Written(pad.Tick(0.1)), again);
    // The next wait counts from the repeat itself. If the 0.05 s overshoot were carried over, this
    // tick would end 0.04 s late and already repeat.
    EXPECT_EQ(Written(pad.Tick(GamePad::kRepeatEvery - 0.01)), "");
    EXPECT_EQ(Written(pad.Tick(0.02)), again);
    // Let go, pushed again: the wait starts over.
    (void)pad.Stick(0, 0);
    // A whole second passes with the stick centred, and none of it may count towards the next
    // lean.
    EXPECT_EQ(Written(pad.Tick(1)), "");
    ASSERT_EQ(Written(pad.Stick(-0.9f, 0)), K('+', KeyCode::LeftArrow));
    // The full first delay applies again, not the shorter kRepeatEvery.
    EXPECT_EQ(Written(pad.Tick(GamePad::kRepeatDelay - 0.05)), "");
}

}  // namespace
}  // namespace engine
