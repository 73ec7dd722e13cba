// The panels by keys: the focus moves among what the pointer could press on
// the panel on top, Enter presses it, Escape presses that panel's close.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../game/GameFixture.h"
#include "base/engine/GameObject.h"
#include "base/engine/KeyCode.h"
#include "base/engine/ui/KeyboardFocus.h"
#include "base/engine/ui/RectTransform.h"
#include "base/engine/ui/Selectable.h"
#include "ui/screens/MainMenuGUI.h"
#include "ui/screens/PauseGUI.h"
#include "ui/screens/TutorialGUI.h"

namespace pipfold::test {
namespace {

using engine::KeyCode;

class PanelKeysTest : public GameFixture {
  protected:
    void SetUp() override { Open(false); }
    [[nodiscard]] engine::KeyboardFocus* Focus() {
        return h().FindComponent<engine::KeyboardFocus>("FocusCanvas");
    }
    [[nodiscard]] std::string Focused() {
        engine::Selectable* s = Focus()->focused();
        return s && Focus()->showing() ? s->gameObject()->name() : "";
    }
    [[nodiscard]] bool Shown(const char* path) {
        engine::GameObject* go = h().Find(path);
        return go && go->activeInHierarchy();
    }
    void ShiftTab() { h().driver().PressKey(KeyCode::Tab, {KeyCode::LeftShift}); }
};

TEST_F(PanelKeysTest, TabWalksTheMenuInReadingOrderWithARingAroundTheFocus) {
    EXPECT_EQ(Focused(), "");
    EXPECT_FALSE(Shown("FocusRing"));
    h().PressKey(KeyCode::Tab);
    EXPECT_EQ(Focused(), "SettingsButton");
    ASSERT_TRUE(Shown("FocusRing"));
    // The ring stands around the focused button.
    const engine::Rect ring = h().FindComponent<engine::RectTransform>("FocusRing")->CanvasRect();
    const engine::Rect button = engine::KeyboardFocus::AreaOf(*Focus()->focused());
    EXPECT_LT(ring.xMin(), button.xMin());
    EXPECT_GT(ring.xMax(), button.xMax());
    EXPECT_LT(ring.yMin(), button.yMin());
    EXPECT_GT(ring.yMax(), button.yMax());

    h().PressKey(KeyCode::Tab);
    EXPECT_EQ(Focused(), "PlayButton");
    ShiftTab();
    EXPECT_EQ(Focused(), "SettingsButton");
    // Backwards from the first wraps to the last.
    ShiftTab();
    const std::vector<engine::Selectable*> all = engine::KeyboardFocus::Reachable();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(Focus()->focused(), all.back());
    // A press of the pointer hides the ring.
    h().TapScreen(5, 5);
    h().Step();
    EXPECT_FALSE(Shown("FocusRing"));
}

TEST_F(PanelKeysTest, EnterPressesAndOnlyThePanelOnTopIsReachable) {
    h().PressKey(KeyCode::Tab);
    ASSERT_EQ(Focused(), "SettingsButton");
    h().PressKey(KeyCode::Return);
    h().Step(2);
    ASSERT_TRUE(Shown("Settings"));
    // The menu's buttons lie under the settings panel: out of reach.
    for (engine::Selectable* s : engine::KeyboardFocus::Reachable()) {
        EXPECT_TRUE(s->transform()->IsChildOf(h().Find("Settings")->transform()))
            << s->gameObject()->name();
    }
    h().PressKey(KeyCode::Tab);
    EXPECT_TRUE(Focus()->focused()->transform()->IsChildOf(h().Find("Settings")->transform()));
    // Escape presses the panel's close button.
    h().PressKey(KeyCode::Escape);
    h().Step(30);
    EXPECT_FALSE(Shown("Settings"));
    EXPECT_TRUE(Shown("MainMenu"));

    // Tab to the play button and Enter starts a game.
    h().PressKey(KeyCode::Tab);
    h().PressKey(KeyCode::Tab);
    ASSERT_EQ(Focused(), "PlayButton");
    h().PressKey(KeyCode::Return);
    h().Step(2);
    EXPECT_FALSE(MainMenuGUI::instance->gameObject()->activeSelf());
    EXPECT_TRUE(TutorialGUI::instance->gameObject()->activeSelf());
}

TEST_F(PanelKeysTest, OneEscapeOpensThePauseAndTheNextClosesIt) {
    TapUi("PlayButton");
    h().Step(2);
    h().PressKey(KeyCode::Space);  // the tutorial's page
    ASSERT_FALSE(TutorialGUI::instance->gameObject()->activeSelf());
    h().PressKey(KeyCode::Escape);
    h().Step(2);
    ASSERT_TRUE(PauseGUI::instance->gameObject()->activeSelf());
    // While the board is in front the panels' focus keeps out of it.
    h().Step(30);
    h().PressKey(KeyCode::Escape);
    h().Step(30);
    EXPECT_FALSE(PauseGUI::instance->gameObject()->activeSelf());
    EXPECT_EQ(Focused(), "");
}

}  // namespace
}  // namespace pipfold::test
