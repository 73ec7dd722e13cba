#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "base/engine/Vector3.h"
#include "base/engine/headless/EngineDriver.h"
#include "base/engine/headless/HeadlessBackend.h"
#include "support/TempDir.h"

namespace pipfold::test {

// Drives an engine on the headless backend: its own data folder and
// preference store, scripted pointer and keys, frame stepping, lookups.
class Harness {
  public:
    struct Options {
        double frameSeconds = 1.0 / 60;
        int asyncLoadFrames = 3;
        // Another data folder (to reopen a store a previous harness wrote).
        std::string dataDir;
    };
    Harness();
    explicit Harness(Options options);

    [[nodiscard]] engine::Engine& engine() { return driver_->engine(); }
    [[nodiscard]] engine::HeadlessBackend& backend() { return *driver_->headless(); }
    [[nodiscard]] engine::EngineDriver& driver() { return *driver_; }
    [[nodiscard]] const std::string& dataDir() const { return driver_->dataDir(); }

    void Step(int frames = 1) { driver_->Step(frames); }
    // Steps until `done` holds (checked after each frame); false if it never did.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        return driver_->StepUntil(done, maxFrames);
    }
    void StepSeconds(double seconds) { driver_->StepSeconds(seconds); }

    // Pointer at screen pixels (origin bottom-left); each call is one frame.
    void PressScreen(float x, float y) { driver_->PressScreen({x, y}); }
    void MoveScreen(float x, float y) { driver_->MoveScreen({x, y}); }
    void ReleaseScreen(float x, float y) { driver_->ReleaseScreen({x, y}); }
    void TapScreen(float x, float y) { driver_->TapScreen({x, y}); }
    // The same at world points, through the main camera.
    void PressWorld(engine::Vector3 p) { driver_->PressScreen(driver_->WorldToScreen(p)); }
    void MoveWorld(engine::Vector3 p) { driver_->MoveScreen(driver_->WorldToScreen(p)); }
    void ReleaseWorld(engine::Vector3 p) { driver_->ReleaseScreen(driver_->WorldToScreen(p)); }
    // Press at `from`, move to `to` over `frames` frames, release there.
    void DragWorld(engine::Vector3 from, engine::Vector3 to, int frames = 10);
    [[nodiscard]] engine::Vector3 WorldToScreen(engine::Vector3 world) const;

    void PressKey(engine::KeyCode key) { driver_->PressKey(key); }  // down and up over two frames
    void Type(const std::string& utf8) { driver_->Type(utf8); }

    // Any object, active or not, by name or "A/B" path (the first name found anywhere).
    [[nodiscard]] engine::GameObject* Find(std::string_view path) const {
        return driver_->Find(path);
    }
    template <class T>
    [[nodiscard]] T* FindComponent(std::string_view path) const {
        engine::GameObject* go = Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }

  private:
    std::unique_ptr<engine::EngineDriver> driver_;
};

}  // namespace pipfold::test
