#pragma once

#include <functional>
#include <vector>

#include "base/engine/Backend.h"

namespace engine {

// A deterministic backend: a fixed frame time, a screen of the design
// resolution, nothing drawn, and input that a test or a bot scripts. Queued
// events are delivered with the next frame.
class HeadlessBackend : public Backend {
  public:
    explicit HeadlessBackend(double frameSeconds = 1.0 / 60, int width = 1080, int height = 1920);

    [[nodiscard]] double Now() override { return now_; }
    std::vector<InputEvent> PollEvents() override;
    [[nodiscard]] int ScreenWidth() const override { return width_; }
    [[nodiscard]] int ScreenHeight() const override { return height_; }
    void Render(Engine& engine) override;
    // Pixels come from the screen source a test set; none by default.
    bool ReadPixels(int x, int y, int w, int h, std::vector<std::uint8_t>& rgba) override;
    // What the "screen" shows at (x, y), origin bottom-left, as RGBA.
    using ScreenSource = std::function<std::uint32_t(int x, int y)>;
    void SetScreenSource(ScreenSource source) { screenSource_ = std::move(source); }
    [[nodiscard]] bool QuitRequested() const override { return quit_; }

    // Real seconds each frame takes (game time follows it times the time scale).
    void SetFrameSeconds(double seconds) { frameSeconds_ = seconds; }
    [[nodiscard]] double frameSeconds() const { return frameSeconds_; }
    void RequestQuit() { quit_ = true; }

    void PointerDown(float x, float y);
    void PointerMove(float x, float y);
    void PointerUp(float x, float y);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void Text(const std::string& utf8);
    void Scroll(float delta);
    // The application goes to the background (false) or comes back (true).
    void Focus(bool gained);
    void Queue(InputEvent event) { queued_.push_back(std::move(event)); }

    // Called with the engine at every draw, for tests that look at the frame.
    void SetRenderHook(std::function<void(Engine&)> hook) { renderHook_ = std::move(hook); }
    [[nodiscard]] int framesRendered() const { return framesRendered_; }

  private:
    double frameSeconds_;
    double now_ = 0;
    int width_;
    int height_;
    bool quit_ = false;
    int framesRendered_ = 0;
    std::vector<InputEvent> queued_;
    std::function<void(Engine&)> renderHook_;
    ScreenSource screenSource_;
};

}  // namespace engine
