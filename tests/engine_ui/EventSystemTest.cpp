/*
 * Checks which button a pointer press reaches and when it becomes a click. The routing tests build
 * a canvas with buttons, step one frame, and then send presses, moves and releases at screen
 * positions through the harness. Clicks are mostly logged by button name, so one comparison covers
 * both their order and their number. Polling components must see the same presses, and the
 * listener list is also tested on its own, without a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "base/engine/Input.h"
#include "base/engine/ui/EventSystem.h"
#include "base/engine/ui/RectMask.h"
#include "support/Harness.h"

namespace pipfold::test {
namespace {

using engine::Button;
using engine::GameObject;

// Counts clicks per button name.
struct Clicks {
    std::vector<std::string> log;
    // The listener keeps a pointer to this object, so the log must outlive the last click. The
    // name is copied into it, so logging does not touch the button.
    void Watch(Button* b) {
        std::string name = b->gameObject()->name();
        b->onClick.AddListener([this, name] { log.push_back(name); });
    }
};

TEST(ButtonRouting, PressAndReleaseOnTheSameButtonClicksOnce) {
    Harness h;
    GameObject* canvas = MakeCanvas();
    Button* play = MakeButton(canvas, "Play", 100, 100, 300, 120);
    Clicks clicks;
    clicks.Watch(play);
    h.Step();

    h.PressScreen(150, 150);
    EXPECT_TRUE(play->isPressed());
    EXPECT_TRUE(clicks.log.empty()) << "a click happens on release";
    // Released at another point than the press, but still inside the button, which spans 100 to
    // 400 across and 100 to 220 down: the button counts, not the exact point.
    h.ReleaseScreen(160, 160);
    EXPECT_FALSE(play->isPressed());
    EXPECT_EQ(clicks.log, std::vector<std::string>{"Play"});

    // Press on the button, release outside: no click.
    h.PressScreen(150, 150);
    h.ReleaseScreen(900, 900);
    // Press outside, release on it: no click either.
    h.PressScreen(900, 900);
    h.ReleaseScreen(150, 150);
    EXPECT_EQ(clicks.log.size(), 1u);
}

TEST(ButtonRouting, TheTopmostHitDecidesAndNonInteractableButtonsSwallowThePress) {
    Harness h;
    GameObject* canvas = MakeCanvas();
    Button* below = MakeButton(canvas, "Below", 100, 100, 400, 400);
    Button* above = MakeButton(canvas, "Above", 200, 200, 400, 400);
    GameObject* topCanvas = MakeCanvas(5, "Overlay");
    // Covers 0 to 150 both ways, so (120, 120) lies in it and in Below, which starts at 100. Its
    // canvas has the higher order and wins.
    Button* overlay = MakeButton(topCanvas, "Overlay", 0, 0, 150, 150);
    Clicks clicks;
    for (Button* b : {below, above, overlay}) clicks.Watch(b);
    h.Step();

    h.TapScreen(300, 300);  // both cover it; the later sibling draws on top
    h.TapScreen(120, 120);  // only the lower one and the overlay canvas
    h.TapScreen(450, 150);  // only the lower one
    EXPECT_EQ(clicks.log, (std::vector<std::string>{"Above", "Overlay", "Below"}));

    clicks.log.clear();
    above->interactable = false;
    h.Step();
    h.TapScreen(300, 300);
    EXPECT_TRUE(clicks.log.empty()) << "a disabled button on top blocks the one below";
    EXPECT_FALSE(above->isPressed());
    EXPECT_EQ(above->target()->stateTint(), above->colors.disabledColor);

    // Hidden buttons and graphics that do not take the pointer let it through.
    above->gameObject()->SetActive(false);
    h.TapScreen(300, 300);
    above->gameObject()->SetActive(true);
    above->interactable = true;
    // Above is active and interactable again, so this flag alone lets the press through to Below.
    // A button that is merely not interactable would have swallowed it.
    above->target()->raycastTarget = false;
    h.TapScreen(300, 300);
    EXPECT_EQ(clicks.log, (std::vector<std::string>{"Below", "Below"}));
}

TEST(ButtonRouting, ALabelOnAButtonClicksTheButton) {
    Harness h;
    GameObject* canvas = MakeCanvas();
    Button* b = MakeButton(canvas, "Store", 100, 100, 300, 120);
    GameObject* label = GameObject::Create("Label", b->transform());
    // Stretched over the whole button, the label is the topmost graphic under the pointer, so the
    // press has to find its way from the child up to the button.
    label->AddComponent<engine::RectTransform>()->Stretch();
    label->AddComponent<engine::Text>()->text = "Store";
    Clicks clicks;
    clicks.Watch(b);
    h.Step();
    h.TapScreen(250, 160);
    EXPECT_EQ(clicks.log, std::vector<std::string>{"Store"});
}

// Polls the pointer the way the game's pieces do.
class PointerPoller : public engine::Component {
  public:
    int downs = 0;
    bool overUi = false;

  protected:
    void Update() override {
        // True only in the frame of the press, so downs counts presses and not the frames a button
        // is held. The question about the UI is asked in that same frame.
        if (engine::Input::GetMouseButtonDown(0)) {
            ++downs;
            overUi = engine::EventSystem::IsPointerOverGameObject();
        }
    }
};

TEST(ButtonRouting, APressOnAButtonIsStillAPolledPress) {
    Harness h;
    GameObject* canvas = MakeCanvas();
    Button* b = MakeButton(canvas, "Pause", 0, 0, 200, 200);
    Clicks clicks;
    clicks.Watch(b);
    auto* poller = GameObject::Create("Piece")->AddComponent<PointerPoller>();
    h.Step();
    h.TapScreen(100, 100);
    EXPECT_EQ(poller->downs, 1);
    EXPECT_TRUE(poller->overUi);
    EXPECT_EQ(clicks.log.size(), 1u);
    h.TapScreen(700, 700);
    EXPECT_EQ(poller->downs, 2);
    EXPECT_FALSE(poller->overUi);
}

TEST(ButtonRouting, PressedLookFollowsThePointer) {
    Harness h;
    GameObject* canvas = MakeCanvas();
    Button* b = MakeButton(canvas, "Play", 100, 100, 300, 120);
    h.Step();
    h.PressScreen(150, 150);
    EXPECT_EQ(b->target()->stateTint(), b->colors.pressedColor);
    // The pointer leaves while still held down. The button looks normal again, but the press is
    // remembered, so coming back shows it pressed without a new press.
    h.MoveScreen(900, 900);
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(b->target()->stateTint(), b->colors.normalColor);
    h.MoveScreen(150, 150);
    EXPECT_TRUE(b->isPressed());
    h.ReleaseScreen(150, 150);
    EXPECT_EQ(b->target()->stateTint(), b->colors.normalColor);
}

TEST(ButtonRouting, AMaskClipsWhatThePointerCanHit) {
    Harness h;
    GameObject* canvas = MakeCanvas();
    GameObject* view = MakeRect(canvas, "View", 0, 0, 500, 500);
    view->AddComponent<engine::RectMask>();
    Button* inside = MakeButton(view, "Inside", 100, 100, 100, 100);
    // It starts at 600 inside a view only 500 wide, so the tap at (650, 150) meets its rectangle
    // but falls outside the mask.
    Button* outside = MakeButton(view, "Outside", 600, 100, 100, 100);
    Clicks clicks;
    clicks.Watch(inside);
    clicks.Watch(outside);
    h.Step();
    h.TapScreen(150, 150);
    h.TapScreen(650, 150);
    EXPECT_EQ(clicks.log, std::vector<std::string>{"Inside"});
}

TEST(ClickList, ListenersCanBeRemovedAndChangedWhileRunning) {
    engine::Signal<> s;
    int a = 0;
    int b = 0;
    int id = s.AddListener([&] { ++a; });
    s.AddListener([&] {
        ++b;
        // The first Invoke gives b = 1 and adds one listener. In the second, this lambda makes it
        // 2 and the added one 3, while the one added just then waits. Were additions run at once,
        // b would be 2 after the first call.
        s.AddListener([&] { ++b; });  // takes effect on the next call
    });
    s.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    s.RemoveListener(id);
    s.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    s.RemoveAllListeners();
    s.Invoke();
    EXPECT_EQ(b, 3);
    EXPECT_EQ(s.listenerCount(), 0);
}

TEST(ButtonRouting, AButtonDestroyedByItsOwnClickIsSafe) {
    Harness h;
    GameObject* canvas = MakeCanvas();
    Button* close = MakeButton(canvas, "Close", 0, 0, 200, 200);
    GameObject* go = close->gameObject();
    int clicks = 0;
    close->onClick.AddListener([&] {
        ++clicks;
        // Destroys the button, and with it the onClick list that is still running this lambda. The
        // count is raised first, and nothing captured is read afterwards.
        engine::Object::DestroyImmediate(go);
    });
    h.Step();
    h.TapScreen(100, 100);
    // The button is gone, so a tap at the same point must not count again.
    h.TapScreen(100, 100);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace pipfold::test
