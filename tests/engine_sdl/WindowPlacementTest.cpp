/*
 * Checks how the window's place is chosen, saved, read back and kept up to date. Fit computes a
 * first place from the usable screen area; Save and Restore carry a place through a JSON file, and
 * Restore gives nothing for a file or a place it cannot use. PlacementKeeper sits on top: Changed
 * notes the time of a move, Due says whether the window has since stood still, and Keep writes the
 * place. Times are passed in as plain numbers, so no test waits on a real clock.
 */
#include "base/engine/sdl/WindowPlacement.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/engine/Log.h"
#include "base/engine/sdl/PlacementKeeper.h"
#include "support/TempDir.h"

namespace pipfold::test {
namespace {

using engine::WindowPlacement;
using engine::WindowRect;

// The window keeps the design's 9:16, fits the usable area with its title bar and
// frame, and sits in the middle of it.
TEST(WindowPlacement, FitsTheLargestPortraitWindowCentred) {
    struct Case {
        const char* screen;
        WindowRect usable;
        WindowRect window;
    };
    // On 1366 x 768 the window is 45 times 9 x 16, so 405 x 720; 46 times would be 736 high and
    // leave too little for the title bar and frame. Across, (1366 - 405) / 2 gives 480. Down,
    // plain centring would give 24, but the title bar is taller than the lower frame and pushes
    // the window to 40. A second screen only adds its own origin: 1920 + 480 = 2400.
    const Case cases[] = {
        {"laptop 1366 x 768", {0, 0, 1366, 768}, {480, 40, 405, 720}},
        {"full HD with a task bar", {0, 0, 1920, 1040}, {681, 40, 558, 992}},
        {"full HD", {0, 0, 1920, 1080}, {672, 44, 576, 1024}},
        {"portrait 768 x 1366", {0, 0, 768, 1366}, {15, 43, 738, 1312}},
        {"tiny", {0, 0, 320, 240}, {106, 40, 108, 192}},
        {"second screen to the right", {1920, 0, 1366, 768}, {2400, 40, 405, 720}},
    };
    for (const Case& c : cases) {
        WindowRect got = WindowPlacement::Fit(c.usable);
        // Multiplied out rather than divided, so the ratio must hold exactly, with no rounding.
        EXPECT_EQ(got.w * 16, got.h * 9) << c.screen;
        EXPECT_LE(got.w + 2 * WindowPlacement::kFrameSide, c.usable.w) << c.screen;
        EXPECT_LE(got.h + WindowPlacement::kFrameTop + WindowPlacement::kFrameSide, c.usable.h)
            << c.screen;
        EXPECT_EQ(got, c.window) << c.screen << ": " << got.x << "," << got.y << " " << got.w << "x"
                                 << got.h;
    }
}

TEST(WindowPlacement, RestoresOnlyAPlaceThatIsStillOnAScreen) {
    TempDir dir;
    const std::string path = dir.File("window.json");
    const std::vector<WindowRect> screens = {{0, 0, 1366, 768}, {1366, 0, 1920, 1080}};
    struct Case {
        const char* what;
        std::optional<std::string> file;  // none: no file at all
        std::optional<WindowRect> restored;
        // A part of the expected message; null means that nothing at all may be logged.
        const char* logged;
    };
    // The two screens span x from 0 to 3286. A place at x 4000 or one ending at y -260 touches
    // neither, while 576 x 1024 at (50, 0) lies on the first screen but is higher than its 768
    // rows.
    const Case cases[] = {
        {"first start", std::nullopt, std::nullopt, nullptr},
        {"left where it was", R"({"x":50,"y":60,"w":360,"h":640})", WindowRect{50, 60, 360, 640},
         nullptr},
        {"on the second screen", R"({"x":2000,"y":30,"w":576,"h":1024})",
         WindowRect{2000, 30, 576, 1024}, nullptr},
        {"cut off", R"({"x":50,"y":60,"w":36)", std::nullopt, "damaged"},
        {"not json", "window at 50 60", std::nullopt, "damaged"},
        {"a field missing", R"({"x":50,"y":60,"w":360})", std::nullopt, "damaged"},
        {"a text for a number", R"({"x":"50","y":60,"w":360,"h":640})", std::nullopt, "damaged"},
        {"no size", R"({"x":50,"y":60,"w":0,"h":0})", std::nullopt, "no usable size"},
        {"on a screen unplugged since", R"({"x":4000,"y":60,"w":360,"h":640})", std::nullopt,
         "on no screen"},
        {"above every screen", R"({"x":50,"y":-900,"w":360,"h":640})", std::nullopt,
         "on no screen"},
        {"taller than its screen now", R"({"x":50,"y":0,"w":576,"h":1024})", std::nullopt,
         "does not fit"},
    };
    for (const Case& c : cases) {
        // Clears the previous case's file, or the case without a file would read that one.
        std::remove(path.c_str());
        if (c.file) std::ofstream(path) << *c.file;
        engine::LogCapture log;
        std::optional<WindowRect> got = WindowPlacement::Restore(path, screens);
        EXPECT_EQ(got, c.restored) << c.what;
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        } else {
            EXPECT_TRUE(log.lines().empty()) << c.what;
        }
    }
}

TEST(WindowPlacement, WhatIsSavedComesBack) {
    TempDir dir;
    const std::string path = dir.File("window.json");
    ASSERT_TRUE(WindowPlacement::Save(path, {120, 80, 450, 800}));
    EXPECT_EQ(WindowPlacement::Restore(path, {{0, 0, 1920, 1080}}),
              (WindowRect{120, 80, 450, 800}));
    // Save reports failure when the folder does not exist; it does not create it.
    EXPECT_FALSE(WindowPlacement::Save(dir.File("no/such/folder/window.json"), {0, 0, 90, 160}));
}

// A drag is a stream of moves: the place is written once they have settled,
// and not again while it stays what the file holds.
TEST(PlacementKeeper, WritesOnceTheMovesHaveSettled) {
    TempDir dir;
    const std::string path = dir.File("window.json");
    const WindowRect start{50, 60, 360, 640};
    ASSERT_TRUE(WindowPlacement::Save(path, start));
    // The keeper is told what the file already holds, so both start out agreeing.
    engine::PlacementKeeper keeper(path, start);
    const std::vector<WindowRect> screen = {{0, 0, 1920, 1080}};
    struct Step {
        const char* what;
        double changedAt;  // below 0: no change, only a look at the clock
        double now;
        WindowRect window;
        bool due;
        WindowRect inFile;
    };
    // The wait counts from the last change, not the first: at 10.6 the drag is 0.6 old but its
    // last move only 0.3, so nothing is due. At 10.7 the 0.4 is still too short; at 10.8 the 0.5
    // is enough. The later look at 12.0 finds nothing pending.
    const Step steps[] = {
        {"standing still", -1, 5.0, start, false, start},
        {"a drag starts", 10.0, 10.0, {60, 60, 360, 640}, false, start},
        {"it goes on", 10.3, 10.6, {90, 70, 360, 640}, false, start},
        {"a frame later, still too soon", -1, 10.7, {90, 70, 360, 640}, false, start},
        {"settled", -1, 10.8, {90, 70, 360, 640}, true, {90, 70, 360, 640}},
        {"only once", -1, 12.0, {90, 70, 360, 640}, false, {90, 70, 360, 640}},
        {"a resize", 20.0, 20.5, {90, 70, 450, 800}, true, {90, 70, 450, 800}},
    };
    for (const Step& s : steps) {
        // The change is noted before the clock is read, so a step can hold both a move and the
        // time it settles.
        if (s.changedAt >= 0) keeper.Changed(s.changedAt);
        const bool due = keeper.Due(s.now);
        EXPECT_EQ(due, s.due) << s.what;
        if (due) keeper.Keep(s.window);
        // Read from disk after each step, so a write that comes too early or not at all shows at
        // once.
        EXPECT_EQ(WindowPlacement::Restore(path, screen), s.inFile) << s.what;
    }
    // What the file holds is not written again; another place is.
    std::remove(path.c_str());
    // The keeper compares with the place it remembers and does not look at the disk, so the
    // deleted file stays away until the place differs.
    keeper.Keep({90, 70, 450, 800});
    EXPECT_FALSE(std::ifstream(path));
    keeper.Keep({100, 70, 450, 800});
    EXPECT_EQ(WindowPlacement::Restore(path, screen), (WindowRect{100, 70, 450, 800}));
}

}  // namespace
}  // namespace pipfold::test
