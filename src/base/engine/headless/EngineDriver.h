#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/engine/Backend.h"
#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "base/engine/KeyCode.h"
#include "base/engine/Vector2.h"
#include "base/engine/Vector3.h"
#include "base/engine/headless/FramePlan.h"
#include "base/engine/headless/HeadlessBackend.h"
#include "base/engine/headless/TempDir.h"

namespace engine {

// An engine played from outside as a player would: a data folder of its own
// (a temporary one unless given) holding the preference store, frames stepped
// on demand, and a pointer, keys, text and focus changes that reach the engine
// as its backend's input events, so the UI event system and the components
// that poll the pointer see them alike. The headless backend unless another
// (the window) is given; scripted input then follows the window's own events.
class EngineDriver {
  public:
    struct Options {
        // Real seconds a headless frame takes.
        double frameSeconds = 1.0 / 60;
        int asyncLoadFrames = 3;
        // Another data folder (to reopen what an earlier run saved).
        std::string dataDir;
        // Name of the temporary data folder, before its random part.
        std::string tempPrefix = "pipfold-test-";
        // Null: the headless backend.
        std::unique_ptr<Backend> backend;
    };
    EngineDriver();
    explicit EngineDriver(Options options);
    ~EngineDriver();
    EngineDriver(const EngineDriver&) = delete;
    EngineDriver& operator=(const EngineDriver&) = delete;

    [[nodiscard]] Engine& engine() { return *engine_; }
    [[nodiscard]] const Engine& engine() const { return *engine_; }
    // Null when another backend was given.
    [[nodiscard]] HeadlessBackend* headless() { return headless_; }
    [[nodiscard]] const std::string& dataDir() const { return dataDir_; }
    // Frames stepped through this driver.
    [[nodiscard]] long frames() const { return frames_; }

    void Step(int frames = 1);
    // Steps until `done` holds (checked after each frame); false if it never did.
    bool StepUntil(const std::function<bool()>& done, int maxFrames);
    // Lets `seconds` of unscaled game time pass: on the headless backend the
    // whole number of frames that covers it.
    void StepSeconds(double seconds);

    // Delivered with the next frame.
    void Queue(InputEvent event);
    // The pointer at screen pixels (origin bottom-left); each call is one frame.
    void PressScreen(Vector2 at);
    void MoveScreen(Vector2 at);
    void ReleaseScreen(Vector2 at);
    void TapScreen(Vector2 at);
    // Press at `from`, `moves` moves along the line to `to`, release there.
    void DragScreen(Vector2 from, Vector2 to, int moves);
    // The same spread over `seconds` of unscaled game time, one move a frame.
    void DragScreenFor(Vector2 from, Vector2 to, double seconds);
    // Through the main camera (the point itself when there is none).
    [[nodiscard]] static Vector2 WorldToScreen(Vector3 world);

    void PressKey(KeyCode key);  // down and up over two frames
    // The same with `held` (Shift, Control) down from before the key to after it.
    void PressKey(KeyCode key, const std::vector<KeyCode>& held);
    void Type(const std::string& utf8);
    // The application goes to the background (false) or comes back; one frame.
    void SetFocus(bool focused);

    // The same input as plans, for a caller that steps the frames itself (the
    // browser's frames come from the page). Arguments are kept by value: a plan
    // outlives the call that made it.
    [[nodiscard]] FramePlan TapPlan(Vector2 at);
    [[nodiscard]] FramePlan DragPlan(Vector2 from, Vector2 to, double seconds);
    [[nodiscard]] FramePlan KeyPlan(KeyCode key, std::vector<KeyCode> held);
    [[nodiscard]] FramePlan TypePlan(std::string utf8);
    [[nodiscard]] FramePlan FocusPlan(bool focused);
    [[nodiscard]] FramePlan WaitPlan(double seconds);
    // Runs a plan to its end, stepping the frames it asks for.
    void Play(FramePlan plan);

    // Any object, active or not: the first name is found anywhere, "A/B" then
    // walks children by name. Of several matches an active one wins.
    [[nodiscard]] GameObject* Find(std::string_view path) const;

  private:
    [[nodiscard]] double Clock() const;

    std::unique_ptr<TempDir> temp_;
    std::string dataDir_;
    HeadlessBackend* headless_ = nullptr;
    class Injector;
    Injector* injector_ = nullptr;
    std::unique_ptr<Engine> engine_;
    long frames_ = 0;
};

}  // namespace engine
