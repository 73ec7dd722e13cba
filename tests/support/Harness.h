#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Vector3.h"
#include "engine/headless/HeadlessBackend.h"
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
    ~Harness();

    [[nodiscard]] engine::Engine& engine() { return *engine_; }
    [[nodiscard]] engine::HeadlessBackend& backend() { return *backend_; }
    [[nodiscard]] const std::string& dataDir() const { return dataDir_; }

    void Step(int frames = 1);
    // Steps until `done` holds (checked after each frame); false if it never did.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600);
    void StepSeconds(double seconds);

    // Pointer at screen pixels (origin bottom-left); each call is one frame.
    void PressScreen(float x, float y);
    void MoveScreen(float x, float y);
    void ReleaseScreen(float x, float y);
    void TapScreen(float x, float y);
    // The same at world points, through the main camera.
    void PressWorld(engine::Vector3 p);
    void MoveWorld(engine::Vector3 p);
    void ReleaseWorld(engine::Vector3 p);
    // Press at `from`, move to `to` over `frames` frames, release there.
    void DragWorld(engine::Vector3 from, engine::Vector3 to, int frames = 10);
    [[nodiscard]] engine::Vector3 WorldToScreen(engine::Vector3 world) const;

    void PressKey(engine::KeyCode key);  // down and up over two frames
    void Type(const std::string& utf8);

    // Any object, active or not, by name or "A/B" path from a root.
    [[nodiscard]] engine::GameObject* Find(std::string_view path) const;
    template <class T>
    [[nodiscard]] T* FindComponent(std::string_view path) const {
        engine::GameObject* go = Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }

  private:
    std::unique_ptr<TempDir> temp_;
    std::string dataDir_;
    engine::HeadlessBackend* backend_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace pipfold::test
