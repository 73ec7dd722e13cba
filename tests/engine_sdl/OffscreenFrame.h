/*
 * Gives tests an engine that draws into memory, and the helpers to fill its scene and read pixels
 * back. A test makes a Frame, adds objects with Square or Ui, steps the engine, and only then
 * looks at the picture through World, PixelAt or InkInside. Near is the shared colour comparison,
 * and kBackground is both the camera's clear colour and what InkInside takes for empty.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "base/engine/Camera.h"
#include "base/engine/Color.h"
#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "base/engine/Paths.h"
#include "base/engine/SpriteRenderer.h"
#include "base/engine/sdl/OffscreenBackend.h"
#include "base/engine/ui/Canvas.h"
#include "base/engine/ui/RectTransform.h"
#include "support/TempDir.h"

namespace pipfold::test {

inline const engine::Color kBackground{0.1f, 0.2f, 0.3f, 1};

// An engine drawing into the offscreen surface, with a camera of half-height 5.
struct Frame {
    // Declared before the engine and so destroyed after it: the preferences file lies in this
    // directory.
    TempDir dir;
    // Borrowed from the engine, which owns the backend, so it is valid only as long as the engine
    // lives.
    engine::OffscreenBackend* shot = nullptr;
    std::unique_ptr<engine::Engine> engine;

    Frame() {
        // Set before the engine exists, so that nothing it does at startup can use the real data
        // directory.
        engine::Paths::SetDataDirOverride(dir.path());
        std::string error;
        auto backend = engine::OffscreenBackend::Create(error);
        EXPECT_TRUE(backend) << error;
        // Must be read before the move below empties backend.
        shot = backend.get();
        engine::EngineOptions o;
        o.prefsPath = dir.File("prefs.sqlite3");
        engine = std::make_unique<engine::Engine>(std::move(backend), o);
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>()->backgroundColor = kBackground;
    }
    ~Frame() {
        // The engine goes first, while the override still stands, so that anything it writes on
        // closing stays in the temporary directory.
        engine.reset();
        engine::Paths::ClearDataDirOverride();
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    engine::SpriteRenderer* Square(engine::Vector3 at, float size, engine::Color c, int order) {
        engine::GameObject* go = engine::GameObject::Create("Square");
        go->transform()->SetPosition(at);
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        r->sprite = {"white", {size, size}};
        r->color = c;
        r->sortingOrder = order;
        return r;
    }
    // A UI object on a canvas of its own, its rectangle from (x, y) up and right.
    engine::GameObject* Ui(const char* name, float x, float y, float w, float h) {
        // The first call makes the canvas and later calls on the same Frame share it.
        if (!canvas) {
            canvas = engine::GameObject::Create("Canvas");
            canvas->AddComponent<engine::Canvas>();
        }
        engine::GameObject* go = engine::GameObject::Create(name, canvas->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        // With anchors and pivot at zero, the position is measured from the canvas's lower left
        // corner to the object's own.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {w, h};
        return go;
    }
    // Screen pixel of a world point: the camera at the origin, 192 pixels a unit.
    [[nodiscard]] engine::Color World(float x, float y) const {
        // Half the screen height, 960 pixels, over the camera's half-height of 5 gives 192. The
        // point (1, -2) is read at (540 + 192, 960 - 384) = (732, 576).
        return shot->PixelAt(static_cast<int>(540 + x * 192), static_cast<int>(960 + y * 192));
    }
    [[nodiscard]] engine::SdlRenderer& drawer() const { return shot->drawer(); }

    engine::GameObject* canvas = nullptr;
};

inline ::testing::AssertionResult Near(engine::Color a, engine::Color b) {
    // Allows for rounding in blending: a channel may be off by two steps of 255, while three fail.
    // Alpha is not compared.
    auto off = [](float x, float y) { return std::abs(x - y) > 2.5f / 255; };
    if (off(a.r, b.r) || off(a.g, b.g) || off(a.b, b.b)) {
        return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ") vs ("
                                             << b.r << ", " << b.g << ", " << b.b << ")";
    }
    return ::testing::AssertionSuccess();
}

// Pixels of the rectangle (screen pixels, origin bottom-left) not of the background.
inline int InkInside(const engine::OffscreenBackend& shot, int x0, int y0, int x1, int y1) {
    int ink = 0;
    for (int y = y0; y < y1; ++y) {
        // The ends x1 and y1 are left out, so a rectangle with no width or height counts 0.
        for (int x = x0; x < x1; ++x) ink += !Near(shot.PixelAt(x, y), kBackground);
    }
    return ink;
}

}  // namespace pipfold::test
