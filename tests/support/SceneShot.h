#pragma once

// A scene drawn through the offscreen renderer in a data folder of its own, and
// what the screenshot tests ask of its pixels. Header only: the tests that use
// it link the SDL backend; the support library does not.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "base/engine/Color.h"
#include "base/engine/Engine.h"
#include "base/engine/Paths.h"
#include "base/engine/sdl/OffscreenBackend.h"
#include "support/TempDir.h"

namespace pipfold::test {

// Whether two colours agree within `tolerance` on each channel, saying how they differ.
inline ::testing::AssertionResult Near(engine::Color a, engine::Color b,
                                       float tolerance = 24.0f / 255) {
    if (std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
        std::abs(a.b - b.b) < tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << a.r * 255 << ", " << a.g * 255 << ", " << a.b * 255 << ") vs (" << b.r * 255
           << ", " << b.g * 255 << ", " << b.b * 255 << ")";
}

struct SceneShot {
    TempDir dir;
    engine::OffscreenBackend* shot = nullptr;
    std::unique_ptr<engine::Engine> engine;

    // `registerScenes` makes `scene` known (ShowcaseScenes::Register, GameScene::Register).
    SceneShot(const char* scene, int frames, void (*registerScenes)()) {
        engine::Paths::SetDataDirOverride(dir.path());
        std::string error;
        auto backend = engine::OffscreenBackend::Create(error);
        EXPECT_TRUE(backend) << error;
        shot = backend.get();
        engine::EngineOptions o;
        o.prefsPath = dir.File("prefs.sqlite3");
        engine = std::make_unique<engine::Engine>(std::move(backend), o);
        registerScenes();
        engine->LoadSceneNow(scene);
        Frames(frames);
    }
    ~SceneShot() {
        engine.reset();
        engine::Paths::ClearDataDirOverride();
    }
    SceneShot(const SceneShot&) = delete;
    SceneShot& operator=(const SceneShot&) = delete;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }
    // Pixels of the rectangle (canvas pixels, origin bottom-left) within
    // `tolerance` of `c`, every second pixel in each direction.
    [[nodiscard]] int Count(int x0, int y0, int x1, int y1, engine::Color c,
                            float tolerance = 30.0f / 255) const {
        int n = 0;
        for (int y = y0; y < y1; y += 2) {
            for (int x = x0; x < x1; x += 2) {
                if (Near(shot->PixelAt(x, y), c, tolerance)) ++n;
            }
        }
        return n;
    }
};

}  // namespace pipfold::test
