#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "engine/sdl/SdlAudioOutput.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

// The game in a window: the 1080 × 1920 design resolution scaled into a
// resizable portrait window with bars where the shapes differ (540 × 960 to
// start; F11 toggles full screen). Mouse and touch are the one pointer in
// design pixels, origin bottom-left. Frames are paced at the target frame
// rate, or by the display's refresh when there is none.
class SdlBackend : public Backend {
  public:
    // Null with `error` set when there is no display to open a window on.
    static std::unique_ptr<SdlBackend> Create(std::string& error, int width = 540,
                                              int height = 960);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    [[nodiscard]] double Now() override;
    std::vector<InputEvent> PollEvents() override;
    [[nodiscard]] int ScreenWidth() const override { return SdlRenderer::kWidth; }
    [[nodiscard]] int ScreenHeight() const override { return SdlRenderer::kHeight; }
    void Render(Engine& engine) override;
    void EndFrame(int targetFrameRate) override;
    [[nodiscard]] bool QuitRequested() const override { return quit_; }
    // From the last frame at the design resolution, whatever the window's size.
    bool ReadPixels(int x, int y, int w, int h, std::vector<std::uint8_t>& rgba) override;

    [[nodiscard]] SDL_Window* window() const { return window_; }
    [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }

  private:
    SdlBackend() = default;
    void ToggleFullscreen();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // The frame at the design resolution, drawn first and then scaled into the
    // window, so it can still be read after it was shown. Null when the
    // renderer cannot draw into textures (then the window is drawn directly).
    SDL_Texture* frame_ = nullptr;
    std::unique_ptr<SdlRenderer> draw_;
    std::unique_ptr<SdlAudioOutput> audio_;
    Uint64 start_ = 0;
    double frameStart_ = 0;
    bool vsync_ = false;
    bool quit_ = false;
    bool pointerDown_ = false;
};

}  // namespace engine
