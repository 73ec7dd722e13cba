/*
 * Drives a horizontal ScrollRect with simulated pointer input and checks where its content, its
 * drag listeners and a button inside it end up. Each test builds its own PagedView, whose view
 * spans x 40 to 1040 on the canvas. The content is 4000 px wide, so it can travel 3000 px, and a
 * normalized position p puts its left edge at 40 - 3000 * p.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiScene.h"
#include "base/engine/ui/DragHandler.h"
#include "base/engine/ui/RectMask.h"
#include "base/engine/ui/ScrollRect.h"
#include "support/Harness.h"

namespace pipfold::test {
namespace {

using engine::GameObject;
using engine::ScrollRect;

// Records drag begin/end the way the page slider uses them.
class DragRecorder : public engine::Component, public engine::DragHandler {
  public:
    std::vector<float> begins;
    std::vector<float> ends;
    void OnBeginDrag(engine::PointerEventData& e) override { begins.push_back(e.position.x); }
    void OnEndDrag(engine::PointerEventData& e) override { ends.push_back(e.position.x); }
};

// A 1000 px wide view at x 40 over a content of four 1000 px pages.
struct PagedView {
    Harness h;
    ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    DragRecorder* recorder = nullptr;
    engine::Button* pageButton = nullptr;

    PagedView() {
        GameObject* canvas = MakeCanvas();
        GameObject* view = MakeRect(canvas, "ScrollView", 40, 500, 1000, 800);
        view->AddComponent<engine::Image>();
        view->AddComponent<engine::RectMask>();
        scroll = view->AddComponent<ScrollRect>();
        // The recorder shares the view's object with the ScrollRect; both get the drag, even one
        // that starts on the button inside the content.
        recorder = view->AddComponent<DragRecorder>();
        GameObject* c = MakeRect(view, "Content", 0, 0, 4000, 800);
        content = c->GetComponent<engine::RectTransform>();
        scroll->content = content;
        pageButton = MakeButton(c, "Page0Button", 300, 300, 400, 200);
        h.Step();
    }
};

// Rounds to a thousandth, since a third and the products made from it are not exact in float.
float Near(float v) {
    return std::round(v * 1000) / 1000;
}

TEST(ScrollRect, NormalizedPositionMapsTheContentBetweenItsEnds) {
    PagedView v;
    EXPECT_EQ(v.scroll->horizontalNormalizedPosition(), 0);
    v.scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_EQ(v.content->CanvasRect().xMax(), 1040) << "right edges meet at 1";
    v.scroll->SetHorizontalNormalizedPosition(1.0f / 3);
    EXPECT_EQ(Near(v.content->CanvasRect().xMin()), 40 - 1000);
    EXPECT_EQ(Near(v.scroll->horizontalNormalizedPosition()), Near(1.0f / 3));
    v.scroll->SetHorizontalNormalizedPosition(7);
    EXPECT_EQ(v.scroll->horizontalNormalizedPosition(), 1);
    v.scroll->SetHorizontalNormalizedPosition(-2);
    EXPECT_EQ(v.scroll->horizontalNormalizedPosition(), 0);
}

TEST(ScrollRect, DraggingMovesTheContentWithThePointerAndStopsAtTheEnds) {
    PagedView v;
    std::vector<float> changes;
    v.scroll->onValueChanged.AddListener([&](engine::Vector2 p) { changes.push_back(p.x); });
    v.h.PressScreen(900, 900);
    v.h.MoveScreen(800, 900);
    v.h.MoveScreen(600, 905);
    EXPECT_TRUE(v.scroll->dragging());
    // The pointer went from 900 to 600, and the content follows by the full 300 px counted from
    // the press, not from where the drag was recognised; 300 / 3000 = 0.1.
    EXPECT_EQ(v.content->CanvasRect().xMin(), 40 - 300);
    EXPECT_EQ(Near(v.scroll->horizontalNormalizedPosition()), 0.1f);
    v.h.ReleaseScreen(600, 905);
    EXPECT_FALSE(v.scroll->dragging());
    EXPECT_FALSE(changes.empty());

    // Far past the last page: stops with the right edges together.
    v.h.PressScreen(1000, 900);
    v.h.MoveScreen(-5000, 900);
    v.h.ReleaseScreen(-5000, 900);
    EXPECT_EQ(v.scroll->horizontalNormalizedPosition(), 1);
    // And back past the first one.
    v.h.PressScreen(100, 900);
    v.h.MoveScreen(9000, 900);
    v.h.ReleaseScreen(9000, 900);
    EXPECT_EQ(v.scroll->horizontalNormalizedPosition(), 0);
}

TEST(ScrollRect, DragHandlersOnTheViewHearBeginAndEndWithThePointer) {
    PagedView v;
    v.h.PressScreen(700, 900);
    v.h.MoveScreen(650, 900);
    v.h.MoveScreen(300, 900);
    v.h.ReleaseScreen(250, 900);
    // The drag begins at the move to 650, not at the press at 700, and the move to 300 adds no
    // second begin. The end carries the release point 250, not the last move.
    EXPECT_EQ(v.recorder->begins, std::vector<float>{650});
    EXPECT_EQ(v.recorder->ends, std::vector<float>{250});
}

TEST(ScrollRect, ADragCancelsTheClickOfAButtonOnThePageButASmallWobbleDoesNot) {
    PagedView v;
    int clicks = 0;
    v.pageButton->onClick.AddListener([&] { ++clicks; });
    // Starts on the button and drags the page.
    v.h.PressScreen(500, 900);
    v.h.MoveScreen(300, 900);
    v.h.ReleaseScreen(300, 900);
    // The button has followed the pointer and now spans x 140 to 540, so the release at 300 is
    // still over it; only the drag can have cancelled the click.
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(v.recorder->ends.size() == 1);

    // Back at 0 the button covers x 340 to 740 again, so the press at 500 hits it.
    v.scroll->SetHorizontalNormalizedPosition(0);
    v.h.PressScreen(500, 900);
    v.h.MoveScreen(504, 903);  // under the drag threshold
    v.h.ReleaseScreen(504, 903);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(v.recorder->begins.size(), 1u);
}

TEST(ScrollRect, ContentNoWiderThanTheViewStaysPut) {
    PagedView v;
    // At 800 px the content is narrower than the 1000 px view, so there is no travel, and the
    // position must read 0 despite the negative range of -200.
    v.content->sizeDelta = {800, 800};
    v.h.PressScreen(700, 900);
    v.h.MoveScreen(300, 900);
    v.h.ReleaseScreen(300, 900);
    EXPECT_EQ(v.content->CanvasRect().xMin(), 40);
    EXPECT_EQ(v.scroll->horizontalNormalizedPosition(), 0);
}

}  // namespace
}  // namespace pipfold::test
