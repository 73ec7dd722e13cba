/*
 * Runs a real engine on SDL's backend without a display and checks both ends of a frame: the
 * pixels it leaves and the wheel events it takes in. A test builds a Window, skips if no engine
 * came up, and puts its objects or events in place before Step, which draws the scene and reads
 * SDL's queue. The results are then read from the backend or from Input.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/engine/Camera.h"
#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "base/engine/Input.h"
#include "base/engine/Paths.h"
#include "base/engine/SpriteRenderer.h"
#include "base/engine/sdl/SdlBackend.h"
#include "engine_sdl/LoadedLibraries.h"
#include "support/TempDir.h"

namespace pipfold::test {
namespace {

using engine::GameObject;

// The game window on SDL's offscreen video driver: a real window and
// renderer, no display needed.
struct Window {
    TempDir dir;
    // Borrowed: the engine owns the backend, so this dangles once engine is reset.
    engine::SdlBackend* window = nullptr;
    std::unique_ptr<engine::Engine> engine;

    Window() {
        // SDL picks a driver when a subsystem starts, so both must be named before Create.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Paths::SetDataDirOverride(dir.path());
        std::string error;
        auto backend = engine::SdlBackend::Create(error);
        // Leaves engine null, the tests' sign to skip; the destructor still runs and undoes the
        // settings above.
        if (!backend) return;
        KeepLoadedLibrariesLoaded();
        window = backend.get();
        engine::EngineOptions o;
        o.prefsPath = dir.File("prefs.sqlite3");
        engine = std::make_unique<engine::Engine>(std::move(backend), o);
    }
    ~Window() {
        // The engine goes first, while its data directory still exists and the override still
        // points there.
        engine.reset();
        engine::Paths::ClearDataDirOverride();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }
};

void Square(float x, float y, float size, engine::Color c, int order) {
    GameObject* go = GameObject::Create("Square");
    go->transform()->SetPosition({x, y, 0});
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = {"white", {size, size}};
    r->color = c;
    r->sortingOrder = order;
}

// The window is smaller than the design size, yet captures come at the design
// resolution, rows top first, the rectangle's origin bottom-left.
TEST(SdlBackend, ReadPixelsGivesTheLastFrameAtTheDesignResolution) {
    Window w;
    if (!w.engine) GTEST_SKIP() << "SDL has no offscreen video driver here";
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>()->backgroundColor = {0, 0, 0, 1};
    // At 192 pixels a unit the red fills the picture, and the blue's upper edge at y -4 falls
    // between rows 191 and 192.
    Square(0, 0, 10, {1, 0, 0, 1}, 0);
    Square(0, -5, 2, {0, 0, 1, 1}, 1);  // the bottom 192 rows of the screen's middle
    w.engine->Step();
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(w.engine->backend().ReadPixels(540, 190, 1, 4, rgba));
    ASSERT_EQ(rgba.size(), 16u);
    // Rows 193, 192 (red), then 191, 190 (blue): a one-pixel edge the window could not show.
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(rgba[4], 255);
    EXPECT_EQ(rgba[4 + 2], 0);
    EXPECT_EQ(rgba[8 + 2], 255);
    EXPECT_EQ(rgba[8], 0);
    EXPECT_EQ(rgba[12 + 2], 255);
    EXPECT_EQ(rgba[15], 255);
    // Rows 1900 to 1919 end exactly at the top edge, so this is still in range.
    ASSERT_TRUE(w.engine->backend().ReadPixels(0, 1900, 1080, 20, rgba));
    EXPECT_EQ(rgba.size(), 1080u * 20 * 4);
    EXPECT_EQ(rgba[540 * 4], 255) << "the top rows are red across the middle";
    // 1000 + 200 runs past the 1080 columns.
    EXPECT_FALSE(w.engine->backend().ReadPixels(1000, 0, 200, 10, rgba));
    EXPECT_FALSE(w.engine->backend().ReadPixels(0, -1, 10, 10, rgba));
    EXPECT_FALSE(w.engine->backend().ReadPixels(0, 0, 0, 10, rgba));
}

TEST(SdlBackend, TheMouseWheelScrolls) {
    Window w;
    if (!w.engine) GTEST_SKIP() << "SDL has no offscreen video driver here";
    auto wheel = [](float y, bool flipped) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = static_cast<Sint32>(y);
        // Only this field carries a half step: the cast above turns 0.5 into 0.
        e.wheel.preciseY = y;
        e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&e);
    };
    wheel(2, false);
    wheel(0.5f, false);
    w.engine->Step();
    EXPECT_FLOAT_EQ(engine::Input::mouseScrollDelta(), 2.5f);
    wheel(1, true);
    w.engine->Step();
    EXPECT_FLOAT_EQ(engine::Input::mouseScrollDelta(), -1);
    // Without a new event the delta returns to 0 instead of keeping its last value.
    w.engine->Step();
    EXPECT_FLOAT_EQ(engine::Input::mouseScrollDelta(), 0);
}

}  // namespace
}  // namespace pipfold::test
