/*
 * Checks the sum that turns a rectangle in picture coordinates into screen pixels, for a picture
 * scaled evenly into a window and centred there. Picture areas count y from the bottom and screen
 * areas from the top, so the sum also flips the vertical axis.
 */
#include <gtest/gtest.h>

#include "base/platform/webview/WebViewPlacement.h"

namespace {

using platform::PictureArea;
using platform::ScreenArea;
using platform::WebViewPlacement;

// A 1080 × 1920 picture; the page is everything under a 170-pixel toolbar.
constexpr PictureArea kUnderToolbar{0, 0, 1080, 1750, 1080, 1920};

TEST(WebViewPlacement, ThePictureAreaLandsWhereTheLetterboxedWindowShowsIt) {
    struct Case {
        const char* name;
        ScreenArea window;
        PictureArea area;
        ScreenArea expected;
    };
    // The scale is the smaller of the two window-to-picture ratios. For the 700 by 960 window it
    // is 0.5: the picture is 540 wide, each bar takes (700 - 540) / 2 = 80, and the toolbar's 170
    // becomes 85. The inner rectangle starts 1920 - 200 - 400 = 1320 from the top. At a scale of
    // one third, 170 becomes 57 and 1750 becomes 583.
    const Case cases[] = {
        {"exact fit at half size",
         {0, 0, 540, 960, 7, true},
         kUnderToolbar,
         {0, 85, 540, 875, 7, true}},
        {"moved on the screen",
         {300, 40, 540, 960, 7, true},
         kUnderToolbar,
         {300, 125, 540, 875, 7, true}},
        {"wide window: bars left and right",
         {0, 0, 700, 960, 0, true},
         kUnderToolbar,
         {80, 85, 540, 875, 0, true}},
        {"tall window: bars above and below",
         {0, 0, 540, 1160, 0, true},
         kUnderToolbar,
         {0, 185, 540, 875, 0, true}},
        {"an inner rectangle, counted from the bottom",
         {0, 0, 1080, 1920, 0, true},
         {100, 200, 300, 400, 1080, 1920},
         {100, 1320, 300, 400, 0, true}},
        {"rounded to whole pixels",
         {0, 0, 360, 640, 0, true},
         kUnderToolbar,
         {0, 57, 360, 583, 0, true}},
        {"an empty area is the whole window",
         {10, 20, 540, 960, 0, true},
         PictureArea{},
         {10, 20, 540, 960, 0, true}},
        {"an unknown window stays unknown",
         {0, 0, 0, 0, 0, false},
         kUnderToolbar,
         {0, 0, 0, 0, 0, false}},
    };
    for (const Case& c : cases) {
        const ScreenArea got = WebViewPlacement::OnScreen(c.window, c.area);
        EXPECT_EQ(got.x, c.expected.x) << c.name;
        EXPECT_EQ(got.y, c.expected.y) << c.name;
        EXPECT_EQ(got.width, c.expected.width) << c.name;
        EXPECT_EQ(got.height, c.expected.height) << c.name;
        // The window id and the valid flag pass through unchanged.
        EXPECT_EQ(got.x11Window, c.expected.x11Window) << c.name;
        EXPECT_EQ(got.valid, c.expected.valid) << c.name;
    }
}

}  // namespace
