/*
 * Checks how a rectangle on the canvas follows from anchors, pivot, position and size, and then
 * from its parent's transform. Expected values are x, y, width and height in canvas pixels with y
 * growing upwards, on a canvas of 1080 by 1920. The first test varies the layout fields alone; the
 * second keeps the layout fixed and changes the panel's scale and position.
 */
#include <gtest/gtest.h>

#include "UiScene.h"
#include "support/Harness.h"

namespace pipfold::test {
namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

struct LayoutCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;
};

TEST(RectTransform, PlacesByAnchorsPivotPositionAndSize) {
    // Centred: the anchor point is (540, 960), and a middle pivot takes off half the size, giving
    // (440, 910). When the anchors are apart, sizeDelta adds to the span between them, so -80
    // turns 1080 into 1000.
    const LayoutCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {440, 910, 200, 100}},
        {"centred and moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, -50},
         {200, 100},
         {540, 860, 200, 100}},
        {"top-left corner, pivot top-left",
         {0, 1},
         {0, 1},
         {0, 1},
         {20, -30},
         {300, 80},
         {20, 1810, 300, 80}},
        {"bottom-right, pivot bottom-right",
         {1, 0},
         {1, 0},
         {1, 0},
         {-10, 10},
         {100, 100},
         {970, 10, 100, 100}},
        {"stretched with 40 px inset",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-80, -80},
         {40, 40, 1000, 1840}},
        {"top band, full width", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {0, 1720, 1080, 200}},
    };
    Harness h;
    engine::GameObject* canvas = MakeCanvas();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* go = engine::GameObject::Create(c.what, canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        EXPECT_EQ(rt->CanvasRect(), c.expected);
    }
}

TEST(RectTransform, ChildrenFollowTheirParentRectangleAndItsTransform) {
    Harness h;
    engine::GameObject* canvas = MakeCanvas();
    engine::GameObject* panel = MakeRect(canvas, "Panel", 100, 200, 400, 600);
    auto* child =
        engine::GameObject::Create("Child", panel->transform())->AddComponent<RectTransform>();
    // An inset of 50 on each side leaves 400 - 100 = 300 by 600 - 100 = 500.
    child->Stretch(50);
    EXPECT_EQ(child->CanvasRect(), (Rect{150, 250, 300, 500}));

    // The panel's pivot is its bottom-left corner: scale 2 grows it up and right.
    panel->transform()->SetLocalScale({2, 2, 1});
    EXPECT_EQ(panel->GetComponent<RectTransform>()->CanvasRect(), (Rect{100, 200, 800, 1200}));
    // The inset scales too: 50 becomes 100, so the child starts at (200, 300).
    EXPECT_EQ(child->CanvasRect(), (Rect{200, 300, 600, 1000}));

    // A tween moving the object's transform moves the rectangle and its children.
    panel->transform()->SetLocalScale({1, 1, 1});
    // The local position shifts the rectangle from where the layout puts it: the child goes from
    // (150, 250) to (50, 280).
    panel->transform()->SetLocalPosition(Vector3{-100, 30, 0});
    EXPECT_EQ(child->CanvasRect(), (Rect{50, 280, 300, 500}));
    // The layout itself did not change.
    EXPECT_EQ(panel->GetComponent<RectTransform>()->LayoutRect(), (Rect{100, 200, 400, 600}));
}

}  // namespace
}  // namespace pipfold::test
