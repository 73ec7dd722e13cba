// The keyboard focus of the panels: Space presses as Enter does, and a
// control the focus reaches in a scrolling list is scrolled into view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "base/engine/KeyCode.h"
#include "base/engine/ui/InputField.h"
#include "base/engine/ui/KeyboardFocus.h"
#include "base/engine/ui/RectMask.h"
#include "base/engine/ui/ScrollRect.h"
#include "base/engine/ui/Selectable.h"
#include "support/Harness.h"

namespace pipfold::test {
namespace {

using engine::GameObject;
using engine::KeyCode;

TEST(KeyboardFocus, SpacePressesTheFocusedButtonAsEnterDoesButTypesInAField) {
    for (const KeyCode key : {KeyCode::Return, KeyCode::Space}) {
        SCOPED_TRACE(static_cast<int>(key));
        Harness h;
        GameObject* canvas = MakeCanvas();
        auto* focus = canvas->AddComponent<engine::KeyboardFocus>();
        engine::Button* button = MakeButton(canvas, "Button", 100, 1200, 400, 200);
        int presses = 0;
        button->onClick.AddListener([&] { ++presses; });
        GameObject* fieldObject = MakeRect(canvas, "Field", 100, 800, 800, 120);
        fieldObject->AddComponent<engine::Image>();
        auto* field = fieldObject->AddComponent<engine::InputField>();
        GameObject* label = MakeRect(fieldObject, "Text", 0, 0, 800, 120);
        field->textComponent = label->AddComponent<engine::Text>();
        h.Step();

        h.PressKey(KeyCode::Tab);  // shows the focus, on the button
        ASSERT_EQ(focus->focused(), button);
        h.PressKey(key);
        h.Step();
        EXPECT_EQ(presses, 1);

        h.PressKey(KeyCode::Tab);
        ASSERT_EQ(focus->focused(), field);
        h.Type("a b");
        h.PressKey(KeyCode::Space);
        h.Step();
        EXPECT_EQ(presses, 1) << "a key typed into a field presses nothing";
        EXPECT_EQ(field->text(), "a b");
    }
}

// Ten rows in a view that shows four: the focus walks all of them, each one
// in view when it gets the focus, and back to the top again.
TEST(KeyboardFocus, TheFocusedControlOfAScrollingListIsScrolledIntoView) {
    Harness h;
    GameObject* canvas = MakeCanvas();
    auto* focus = canvas->AddComponent<engine::KeyboardFocus>();
    GameObject* view = MakeRect(canvas, "ScrollView", 100, 600, 800, 800);
    view->AddComponent<engine::Image>();
    view->AddComponent<engine::RectMask>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    GameObject* content = MakeRect(view, "Content", 0, -1200, 800, 2000);
    scroll->content = content->GetComponent<engine::RectTransform>();
    std::vector<engine::Button*> rows;
    for (int i = 0; i < 10; ++i) {
        rows.push_back(
            MakeButton(content, "Row" + std::to_string(i), 50, 1820.0f - 200.0f * i, 700, 160));
    }
    engine::Button* below = MakeButton(canvas, "Below", 100, 200, 800, 200);
    h.Step();
    scroll->SetVerticalNormalizedPosition(1);  // the top of the list
    h.Step();
    const engine::Rect shown = view->GetComponent<engine::RectTransform>()->CanvasRect();
    auto inView = [&](engine::Selectable* s) {
        const engine::Rect a = engine::KeyboardFocus::AreaOf(*s);
        return a.yMin() >= shown.yMin() - 0.5f && a.yMax() <= shown.yMax() + 0.5f;
    };

    h.PressKey(KeyCode::Tab);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(focus->focused(), rows[i]);
        EXPECT_TRUE(inView(rows[i]));
        h.PressKey(KeyCode::Tab);
    }
    EXPECT_EQ(focus->focused(), below) << "past the list's end";
    h.PressKey(KeyCode::Tab);  // round to the first row
    ASSERT_EQ(focus->focused(), rows.front());
    EXPECT_TRUE(inView(rows.front()));
    // As little as it takes: the row's top at the view's.
    EXPECT_NEAR(engine::KeyboardFocus::AreaOf(*rows.front()).yMax(), shown.yMax(), 0.5f);
}

}  // namespace
}  // namespace pipfold::test
