/*
 * Renders small scenes and checks single pixels of the result, first in process and then through
 * the built program. The in-process tests set up a Frame, place objects in it, step the engine and
 * only then sample the picture, since a step is what draws the changes. World points have their
 * origin in the middle of the 1080 by 1920 picture at 192 pixels a unit, while PixelAt and the UI
 * rectangles count pixels from the bottom left. The command tests find the program with Pipfold(),
 * skip when it is absent, and judge it by exit code, console output and the PNG it writes.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "OffscreenFrame.h"
#include "base/engine/ui/Image.h"
#include "base/engine/ui/RectMask.h"
#include "base/engine/ui/Text.h"

namespace pipfold::test {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

TEST(Screenshot, ASpriteShowsItsColourAtItsPlaceAndNowhereElse) {
    Frame f;
    f.Square({1, 2, 0}, 1, {1, 0, 0, 1}, 0);
    f.engine->Step();
    EXPECT_TRUE(Near(f.World(1, 2), {1, 0, 0, 1}));
    // The square covers x 0.5 to 1.5 and y 1.5 to 2.5. This point is 0.05 units, about 10 pixels,
    // inside its top right corner, and the next one is as far outside its right side, so a wrong
    // size or a sideways shift beyond that fails.
    EXPECT_TRUE(Near(f.World(1.45f, 2.45f), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(f.World(1.55f, 2), kBackground));
    // The mirror image of the square's centre: a picture with both axes flipped would show red
    // here.
    EXPECT_TRUE(Near(f.World(-1, -2), kBackground));
}

TEST(Screenshot, SortingOrderThenDepthDecideWhatIsOnTop) {
    Frame f;
    // Created first but with the higher order: on top.
    f.Square({0, 0, 0}, 2, {1, 0, 0, 1}, 5);
    // Created later at the same place, so drawing by creation order alone would leave blue on top.
    f.Square({0, 0, 0}, 2, {0, 0, 1, 1}, 1);
    // Same order: the nearer one (smaller z) is on top, whatever the creation order.
    f.Square({2, 0, -1}, 1, {0, 1, 0, 1}, 0);
    // Its z of 2 puts it behind the green one at -1, though it is created after it.
    f.Square({2, 0, 2}, 1, {1, 1, 0, 1}, 0);
    // A disabled renderer draws nothing.
    f.Square({-2, 3, 0}, 1, {1, 1, 1, 1}, 9)->SetEnabled(false);
    f.engine->Step();
    EXPECT_TRUE(Near(f.World(0, 0), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(f.World(2, 0), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(f.World(-2, 3), kBackground));
}

TEST(Screenshot, TheUiDrawsOverTheWorldWithFillAmounts) {
    Frame f;
    // Ten units a side is 1920 pixels, so this covers the whole picture. Its high sorting order
    // makes the UI checks below prove that no sprite order lifts a sprite over a canvas.
    f.Square({0, 0, 0}, 10, {0, 0, 0, 1}, 100);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // With anchors and pivot all at (0, 0), the position is the image's bottom left corner in
    // pixels from that of the canvas, so the samples below can be read off these numbers directly.
    auto image = [&](float x, float y) {
        GameObject* go = GameObject::Create("Image", canvas->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {200, 200};
        auto* i = go->AddComponent<engine::Image>();
        i->color = {0, 1, 0, 1};
        return i;
    };
    image(100, 100);
    auto* bar = image(400, 100);
    bar->type = engine::Image::Type::Filled;
    // The bar spans x 400 to 600, so half of it ends at 500: the sample at 450 must be filled and
    // the one at 550 must not.
    bar->SetFillAmount(0.5f);
    auto* pie = image(700, 100);
    pie->type = engine::Image::Type::Filled;
    pie->fillMethod = engine::Image::FillMethod::Radial360;
    pie->fillOrigin = 2;  // from the top, clockwise: a quarter is the top-right quadrant
    // The pie's square runs from (700, 100) to (900, 300) with its centre at (800, 200). The
    // samples sit 50 pixels from the centre on both axes: (850, 250) in the filled quadrant, (750,
    // 250) to its left and (850, 150) below it.
    pie->SetFillAmount(0.25f);
    f.engine->Step();
    const Color green{0, 1, 0, 1};
    const Color black{0, 0, 0, 1};
    EXPECT_TRUE(Near(f.shot->PixelAt(200, 200), green)) << "over a sprite of any order";
    EXPECT_TRUE(Near(f.shot->PixelAt(450, 200), green));
    EXPECT_TRUE(Near(f.shot->PixelAt(550, 200), black)) << "the right half is not filled";
    EXPECT_TRUE(Near(f.shot->PixelAt(850, 250), green));
    EXPECT_TRUE(Near(f.shot->PixelAt(750, 250), black));
    EXPECT_TRUE(Near(f.shot->PixelAt(850, 150), black));
}

// Untinted pictures go straight into the surface while tinted ones pass
// through the renderer's queue; the order of the frame must survive the mix,
// and masks must clip both.
TEST(Screenshot, PlainAndTintedPicturesKeepTheirOrderAndMasks) {
    // The three squares overlap on the line y = 0: blue spans x -1.5 to 1.5, white -0.5 to 1.5 and
    // red 1 to 1.5. Each therefore has a stretch where it is the topmost, and a wrong order
    // changes at least one sample.
    Frame f;
    f.Square({0, 0, 0}, 3, {0, 0, 1, 1}, 0);         // tinted, bottom
    f.Square({0.5f, 0, 0}, 2, Color::white(), 1);    // plain, over it
    f.Square({1.25f, 0, 0}, 0.5f, {1, 0, 0, 1}, 2);  // tinted, on top
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* mask = GameObject::Create("Mask", canvas->transform());
    auto* mrt = mask->AddComponent<engine::RectTransform>();
    mrt->anchorMin = mrt->anchorMax = {0, 0};
    mrt->pivot = {0, 0};
    mrt->anchoredPosition = {100, 1500};
    mrt->sizeDelta = {100, 100};
    mask->AddComponent<engine::RectMask>();
    GameObject* go = GameObject::Create("Plain", mask->transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    // Relative to the mask's corner, so the image spans (50, 1450) to (350, 1750) and sticks out
    // of the mask on all four sides. The mask leaves only (100, 1500) to (200, 1600) visible.
    rt->anchoredPosition = {-50, -50};
    rt->sizeDelta = {300, 300};
    go->AddComponent<engine::Image>();
    // The second pass draws the unchanged scene again, so the order and the clipping must also
    // hold when the renderer starts with what the first frame left behind.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        f.engine->Step();
        EXPECT_TRUE(Near(f.World(-1.3f, 0), {0, 0, 1, 1}));
        EXPECT_TRUE(Near(f.World(0, 0), Color::white()));
        EXPECT_TRUE(Near(f.World(1.25f, 0), {1, 0, 0, 1}));
        // White again just left of the red square, which begins at x = 1: the red must cover its
        // own area and no more.
        EXPECT_TRUE(Near(f.World(0.8f, 0), Color::white()));
        EXPECT_TRUE(Near(f.shot->PixelAt(150, 1550), Color::white()));
        // This point and the next two lie inside the image but outside the mask: to its left,
        // above it, and past its lower right corner.
        EXPECT_TRUE(Near(f.shot->PixelAt(90, 1550), kBackground));
        EXPECT_TRUE(Near(f.shot->PixelAt(150, 1610), kBackground));
        EXPECT_TRUE(Near(f.shot->PixelAt(210, 1490), kBackground));
    }
}

// Turns the software path may skip for a round picture and must keep for
// any other: a square turned 45°, a circle stretched into an ellipse turned 90°.
TEST(Screenshot, PicturesTurnUnlessTheyLookTheSameTurned) {
    Frame f;
    auto sprite = [&](const char* name, Vector3 at, engine::Vector2 size, float angle) {
        // The square only supplies a renderer at the right place in red; the picture, its size and
        // its turn are replaced before the first step.
        engine::SpriteRenderer* r = f.Square(at, 1, {1, 0, 0, 1}, 0);
        r->sprite = {name, size};
        r->transform()->SetEulerAngles({0, 0, angle});
    };
    sprite("white", {-1.5f, 2.5f, 0}, {1.6f, 1.6f}, 45);
    sprite("tile", {1.5f, 2.5f, 0}, {1.6f, 1.6f}, 45);
    sprite("circle", {-1.5f, -1.5f, 0}, {2, 1}, 90);
    sprite("ring", {1.5f, -1.5f, 0}, {2, 2}, 37);
    f.engine->Step();
    const Color red{1, 0, 0, 1};
    for (float x : {-1.5f, 1.5f}) {
        SCOPED_TRACE(x);
        // The square's corners turned away, its diagonal reaches past its side.
        EXPECT_TRUE(Near(f.World(x + 0.7f, 3.2f), kBackground));
        // The half side is 0.8 and the half diagonal about 1.13. At 0.9 to the right the turned
        // square still reaches, an unturned one would not. The sample above is the reverse: 0.7
        // away on both axes is inside an unturned square but outside the turned one, where the two
        // distances may add up to 1.13 at most.
        EXPECT_FALSE(Near(f.World(x + 0.9f, 2.5f), kBackground));
    }
    // The ellipse stands upright.
    EXPECT_TRUE(Near(f.World(-1.5f, -2.3f), red));
    // The ellipse is 2 wide and 1 high before the turn, so 0.8 to the left would be red if the
    // turn were skipped, and 0.8 below the centre would be background.
    EXPECT_TRUE(Near(f.World(-2.3f, -1.5f), kBackground));
    // The ring is still a ring around an empty middle.
    EXPECT_TRUE(Near(f.World(1.5f, -1.5f), kBackground));
    // The ring's outer radius is 1, so 0.875 lies in its band. It is sampled to the right and
    // below, as a turn by 37 degrees must leave both red.
    EXPECT_TRUE(Near(f.World(1.5f + 0.875f, -1.5f), red));
    EXPECT_TRUE(Near(f.World(1.5f, -1.5f - 0.875f), red));
}

// Nine-slice images keep their corners unstretched at any size and tint;
// pictures of one colour fill any rectangle, blended by their alpha.
TEST(Screenshot, SlicedImagesKeepTheirCornersAndMasksBlend) {
    Frame f;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto image = [&](const char* sprite, float x, float y, float w, float h, Color c) {
        GameObject* go = GameObject::Create("Image", canvas->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {w, h};
        auto* i = go->AddComponent<engine::Image>();
        // Without a name the image keeps its default sprite, which the mask below relies on to
        // fill its rectangle with one colour.
        if (sprite) i->sprite = {sprite, {1, 1}};
        i->color = c;
        return i;
    };
    const Color gold{1, 0.8f, 0.2f, 1};
    // "panel" has a 32-pixel corner radius and a 36-pixel border.
    image("panel", 100, 100, 600, 200, gold)->type = engine::Image::Type::Sliced;
    // The same panel left at the default type, so the whole picture is stretched to 600 by 200,
    // corners included. It is the counterpart that shows what slicing prevents.
    image("panel", 100, 400, 600, 200, gold);
    // A translucent full-screen mask over everything.
    image(nullptr, 0, 0, 1080, 1920, {0, 0, 0, 0.5f});
    f.engine->Step();
    // Black at alpha 0.5 over an opaque colour leaves half of each channel, so gold (1, 0.8, 0.2)
    // becomes (0.5, 0.4, 0.1). Every sample lies under the mask, so all expected colours go
    // through this.
    auto half = [](Color c) { return Color{c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 1}; };
    EXPECT_TRUE(Near(f.shot->PixelAt(103, 103), half(kBackground)));
    // With radius 32 the corner's arc is centred 32 pixels in from both sides. A point 12 pixels
    // in is about 28 from that centre and thus inside, while the one 3 pixels in is about 41 away
    // and outside.
    EXPECT_TRUE(Near(f.shot->PixelAt(112, 112), half(gold))) << "the corner is not stretched";
    EXPECT_TRUE(Near(f.shot->PixelAt(103, 200), half(gold)));
    EXPECT_TRUE(Near(f.shot->PixelAt(400, 296), half(gold)));
    EXPECT_TRUE(Near(f.shot->PixelAt(112, 412), half(kBackground))) << "stretched, it would be";
    EXPECT_TRUE(Near(f.shot->PixelAt(400, 500), half(gold)));
    EXPECT_TRUE(Near(f.shot->PixelAt(900, 1800), half(kBackground)));
}

TEST(Screenshot, TextIsDrawnInsideItsRectangleInLatinAndChinese) {
    Frame f;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto label = [&](const std::string& s, float y) {
        GameObject* go = GameObject::Create("Text", canvas->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {100, y};
        rt->sizeDelta = {600, 100};
        auto* t = go->AddComponent<engine::Text>();
        t->text = s;
        t->fontSize = 60;
        return t;
    };
    label("Score 1280", 1000);
    label("分数", 600);
    auto* hidden = label("gone", 200);
    // Only the alpha changes, so the label still has words and a rectangle but must leave no ink.
    hidden->color = hidden->color.WithAlpha(0);
    f.engine->Step();
    EXPECT_GT(InkInside(*f.shot, 100, 1000, 700, 1100), 2000);
    EXPECT_GT(InkInside(*f.shot, 100, 600, 700, 700), 1000);
    EXPECT_EQ(InkInside(*f.shot, 100, 200, 700, 300), 0);
    // Nothing spills out of the rectangles.
    EXPECT_EQ(InkInside(*f.shot, 0, 700, 1080, 1000), 0);
    // The labels end at x = 700, so anything to the right of it would be text running out of its
    // rectangle.
    EXPECT_EQ(InkInside(*f.shot, 700, 0, 1080, 1920), 0);
}

TEST(Screenshot, ReadPixelsCopiesTheFrameTopRowFirst) {
    Frame f;
    f.Square({0, 0, 0}, 10, {1, 0, 0, 1}, 0);
    f.Square({0, -5, 0}, 2, {0, 0, 1, 1}, 1);  // reaches 192 px up from the bottom edge
    f.engine->Step();
    std::vector<std::uint8_t> rgba;
    // One column in the middle, 400 rows up from the bottom edge: the blue square fills the lowest
    // 192 and red the rest. Rows come top first, so the bottom row starts at byte 399 * 4.
    ASSERT_TRUE(f.engine->backend().ReadPixels(540, 0, 1, 400, rgba));
    ASSERT_EQ(rgba.size(), 400u * 4);
    EXPECT_EQ(rgba[0], 255) << "the top row is red";
    EXPECT_EQ(rgba[2], 0);
    EXPECT_EQ(rgba[399 * 4 + 2], 255) << "the bottom row is blue";
    // Columns 1000 to 1199 run past the width of 1080: such a request is refused, not cut short.
    EXPECT_FALSE(f.engine->backend().ReadPixels(1000, 0, 200, 10, rgba));
}

TEST(Screenshot, TheSavedPngIsTheFramePixelForPixel) {
    Frame f;
    f.Square({0, 0, 0}, 3, {1, 0.5f, 0, 1}, 0);
    // Half transparent and partly over the first square, so the file is also compared on blended
    // colours, where a rounding difference would show.
    f.Square({1, 1, 0}, 2, {0, 0.4f, 1, 0.5f}, 1);
    f.engine->Step();
    std::string png = f.dir.File("frame.png");
    std::string error;
    ASSERT_TRUE(f.shot->SavePng(png, error)) << error;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Converted so that the bytes are in the order R, G, B, A whatever format the loader chose.
    // Rows are then reached through pitch, which may be larger than the width times 4.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(s->w, 1080);
    ASSERT_EQ(s->h, 1920);
    int checked = 0;
    for (int y = 0; y < 1920; y += 7) {
        for (int x = 0; x < 1080; x += 5) {
            const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            // Surface rows count from the top and PixelAt from the bottom, hence 1919 - y. The
            // comparison is exact, without the tolerance of Near.
            Color want = f.shot->PixelAt(x, 1919 - y);
            ASSERT_EQ(p[0], std::lround(want.r * 255)) << x << ", " << y;
            ASSERT_EQ(p[1], std::lround(want.g * 255)) << x << ", " << y;
            ASSERT_EQ(p[2], std::lround(want.b * 255)) << x << ", " << y;
            ASSERT_EQ(p[3], 255);
            ++checked;
        }
    }
    SDL_FreeSurface(s);
    // Steps of 7 and 5 give 275 rows of 216 samples, 59400 in all; the bound makes sure the loops
    // really ran over the picture.
    EXPECT_GT(checked, 50000);
    EXPECT_FALSE(f.shot->SavePng(f.dir.File("missing/dir/frame.png"), error));
    EXPECT_FALSE(error.empty());
}

// The pipfold binary next to the tests, when it was built.
std::string Pipfold() {
    // The variable names the root of the build tree; without it the current directory is taken. An
    // empty result tells the callers to skip their test.
    const char* dir = std::getenv("PIPFOLD_TEST_BINARY_DIR");
    std::string path = std::string(dir ? dir : ".") + "/src/app/pipfold";
    return std::filesystem::exists(path) ? path : "";
}

int Shell(const std::string& command) {
    // std::system returns a wait status, not the exit code, so it has to be unpacked. Anything but
    // a normal exit becomes -1, which no test here expects. Both output streams are discarded.
    int rc = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(ScreenshotCommand, WritesTheDemoAs1080By1920PngWithoutADisplay) {
    std::string pipfold = Pipfold();
    if (pipfold.empty()) GTEST_SKIP() << "pipfold not built in this tree";
    TempDir dir;
    std::string png = dir.File("demo.png");
    EXPECT_EQ(Shell("env -u DISPLAY -u WAYLAND_DISPLAY PIPFOLD_DATA_DIR=" + dir.path() + " " +
                    pipfold + " --screenshot " + png + " --frames 2"),
              0);
    SDL_Surface* s = IMG_Load(png.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, 1080);
    EXPECT_EQ(s->h, 1920);
    SDL_FreeSurface(s);

    // A bad command line ends with 2: a missing file name, a frame count that is no number, a
    // scene that does not exist. A picture that cannot be written ends with 1.
    EXPECT_EQ(Shell(pipfold + " --screenshot"), 2);
    EXPECT_EQ(Shell(pipfold + " --screenshot " + png + " --frames zero"), 2);
    EXPECT_EQ(Shell(pipfold + " --screenshot " + png + " --scene NoSuchScene"), 2);
    EXPECT_EQ(Shell(pipfold + " --screenshot " + dir.File("missing/dir/x.png")), 1);
}

// The console of a picture is the player's: the scene's start-up lines (ads,
// purchasing, phone permissions) go to the log only; the picture's name is printed.
TEST(ScreenshotCommand, TheConsoleShowsThePictureAndNoStartUpChatter) {
    std::string pipfold = Pipfold();
    if (pipfold.empty()) GTEST_SKIP() << "pipfold not built in this tree";
    TempDir dir;
    const std::string png = dir.File("game.png");
    // Run directly because Shell throws the output away; here the two streams go to separate
    // files, so the picture's name can be required on one and start-up lines ruled out on the
    // other.
    ASSERT_EQ(
        std::system(("PIPFOLD_DATA_DIR=" + dir.path() + " " + pipfold + " --screenshot " + png +
                     " --scene Game --frames 2 >" + dir.File("out") + " 2>" + dir.File("err"))
                        .c_str()),
        0);
    auto read = [](const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_NE(read(dir.File("out")).find("pipfold: wrote " + png), std::string::npos);
    const std::string err = read(dir.File("err"));
    for (const char* chatter : {"permission", "purchasing", "Ad Loaded", "Loading Ad", "[info]"}) {
        EXPECT_EQ(err.find(chatter), std::string::npos) << chatter << " in:\n" << err;
    }
}

// A picture of a showcase comes out the same on every run, dealt piece and all.
TEST(ScreenshotCommand, AShowcasePictureIsTheSameOnEveryRun) {
    std::string pipfold = Pipfold();
    if (pipfold.empty()) GTEST_SKIP() << "pipfold not built in this tree";
    std::vector<std::string> pictures;
    for (int run = 0; run < 3; ++run) {
        // A new data directory for each run, so that nothing saved by one run can influence the
        // next.
        TempDir dir;
        std::string png = dir.File("game.png");
        ASSERT_EQ(Shell("PIPFOLD_DATA_DIR=" + dir.path() + " " + pipfold + " --screenshot " + png +
                        " --scene GameShowcase"),
                  0);
        std::ifstream in(png, std::ios::binary);
        pictures.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // Files that could not be read would give three equal empty strings and pass the
        // comparison below.
        ASSERT_FALSE(pictures.back().empty());
    }
    EXPECT_EQ(pictures[0], pictures[1]);
    EXPECT_EQ(pictures[0], pictures[2]);
}

// The dice pop in over their first frames: a picture taken with the default
// frame count shows them whole, each covering its tile.
TEST(ScreenshotCommand, TheDefaultPictureShowsTheDiceAtFullSize) {
    std::string pipfold = Pipfold();
    if (pipfold.empty()) GTEST_SKIP() << "pipfold not built in this tree";
    TempDir dir;
    std::string png = dir.File("game.png");
    ASSERT_EQ(Shell("PIPFOLD_DATA_DIR=" + dir.path() + " " + pipfold + " --screenshot " + png +
                    " --scene GameShowcase"),
              0);
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    auto pixel = [s](int x, int y) {
        return static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    };
    // Tiles are 172.8 pixels apart, the middle one centred at (540, 730) from the top.
    auto centre = [](int row, int col) {
        // Rows count downwards, as in the PNG. Row 3, column 3 gives 540 + 172.8 and 730 + 172.8,
        // cut to (712, 902).
        return std::pair{static_cast<int>(540 + (col - 2) * 172.8f),
                         static_cast<int>(730 + (row - 2) * 172.8f)};
    };
    // Dice the showcase sets out, against the empty tile at the top left.
    const std::pair<int, int> dice[] = {{0, 1}, {1, 0}, {2, 2}, {3, 3}, {4, 4}};
    // The empty tile is the reference: comparing the same offset in both tiles cancels the look of
    // the tile itself, and what still differs is the die.
    auto [ex, ey] = centre(0, 0);
    constexpr int kHalf = 60;
    for (auto [row, col] : dice) {
        SCOPED_TRACE(std::to_string(row) + ", " + std::to_string(col));
        auto [dx, dy] = centre(row, col);
        int covered = 0;
        for (int y = -kHalf; y < kHalf; ++y) {
            for (int x = -kHalf; x < kHalf; ++x) {
                const std::uint8_t* d = pixel(dx + x, dy + y);
                const std::uint8_t* e = pixel(ex + x, ey + y);
                int off =
                    std::max({std::abs(d[0] - e[0]), std::abs(d[1] - e[1]), std::abs(d[2] - e[2])});
                // A pixel counts as covered when its most different channel is off by more than 40
                // of 255, so slight differences between tiles do not count.
                covered += off > 40;
            }
        }
        // The window is 120 by 120, or 14400 pixels, of which more than 11520 must differ. A die
        // still growing would leave too much of its tile showing.
        EXPECT_GT(covered, (2 * kHalf) * (2 * kHalf) * 8 / 10);
    }
    SDL_FreeSurface(s);
}

}  // namespace
}  // namespace pipfold::test
