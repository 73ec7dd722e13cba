#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/engine/Backend.h"
#include "base/engine/Color.h"
#include "base/engine/sdl/SdlRenderer.h"
#include "base/engine/sdl/SoftwareFrame.h"

namespace engine {

// Draws every frame with SDL's software renderer into a 1080 × 1920 surface:
// no display, no window. Time moves by a fixed step a frame, so pictures of
// the same scene and frame count come out the same.
class OffscreenBackend : public Backend {
  public:
    // Null with `error` set when SDL cannot make the surface.
    static std::unique_ptr<OffscreenBackend> Create(std::string& error,
                                                    double frameSeconds = 1.0 / 60);
    ~OffscreenBackend() override;
    OffscreenBackend(const OffscreenBackend&) = delete;
    OffscreenBackend& operator=(const OffscreenBackend&) = delete;

    [[nodiscard]] double Now() override { return now_; }
    std::vector<InputEvent> PollEvents() override;
    [[nodiscard]] int ScreenWidth() const override { return SdlRenderer::kWidth; }
    [[nodiscard]] int ScreenHeight() const override { return SdlRenderer::kHeight; }
    void Render(Engine& engine) override;
    bool ReadPixels(int x, int y, int w, int h, std::vector<std::uint8_t>& rgba) override;

    // The last frame's pixel at screen pixels (origin bottom-left).
    [[nodiscard]] Color PixelAt(int x, int y) const;
    // Writes the last frame as a PNG; false (with `error`) when it cannot.
    bool SavePng(const std::string& path, std::string& error) const;
    void Queue(InputEvent event) { queued_.push_back(std::move(event)); }

    [[nodiscard]] SDL_Surface* surface() const { return frame_->surface(); }
    [[nodiscard]] SDL_Renderer* renderer() const { return frame_->renderer(); }
    [[nodiscard]] SdlRenderer& drawer() { return frame_->drawer(); }

  private:
    OffscreenBackend() = default;

    std::unique_ptr<SoftwareFrame> frame_;
    double frameSeconds_ = 1.0 / 60;
    double now_ = 0;
    std::vector<InputEvent> queued_;
};

}  // namespace engine
