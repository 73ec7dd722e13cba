#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/engine/Backend.h"
#include "base/engine/sdl/PlacementKeeper.h"
#include "base/engine/sdl/SdlAudioOutput.h"
#include "base/engine/sdl/SdlPads.h"
#include "base/engine/sdl/SdlRenderer.h"
#include "base/engine/sdl/SoftwareFrame.h"
#include "base/engine/sdl/WindowPlacement.h"
#include "base/engine/sdl/WindowScaler.h"

namespace engine {

// The game in a window: the 1080 × 1920 design resolution scaled into a
// resizable portrait window with bars where the shapes differ (the largest
// portrait window the screen holds at first, then where the player left it;
// F11 toggles full screen). Mouse and touch are the one pointer in
// design pixels, origin bottom-left. Frames are paced at the target frame
// rate, or by the display's refresh when there is none.
class SdlBackend : public Backend {
  public:
    // Null with `error` set when there is no display to open a window on.
    // With a `placementFile` the window opens where it was left and its place is
    // kept there once a move or resize settles, and on close; without one it
    // opens fitted to the screen.
    static std::unique_ptr<SdlBackend> Create(std::string& error,
                                              const std::string& placementFile = "");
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
    void SetClipboardText(const std::string& text) override;
    [[nodiscard]] std::string ClipboardText() const override;

    // How long the window must stay still before its place is written.
    void SetPlacementSettleSeconds(double seconds) {
        if (placement_) placement_->settleSeconds = seconds;
    }

    [[nodiscard]] SDL_Window* window() const { return window_; }
    [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }

  private:
    SdlBackend() = default;
    void ToggleFullscreen();
    // Letterboxes the frame into the window's size as it is now.
    void FitPicture();
    // Brings the window up to date with the software frame; false when nothing changed.
    bool PresentSoftware();
    bool PresentThroughSurface();
    [[nodiscard]] WindowRect CurrentRect() const;
    // The place to keep: in full screen, the window it gives back.
    [[nodiscard]] WindowRect PlacementRect() const;

    SDL_Window* window_ = nullptr;
    // Game controllers, read as keys.
    std::unique_ptr<SdlPads> pads_;
    double lastPoll_ = 0;
    SDL_Renderer* renderer_ = nullptr;
    // The frame at the design resolution, drawn first and then scaled into the
    // window, so it can still be read after it was shown. Null when the
    // renderer cannot draw into textures (then the window is drawn directly).
    SDL_Texture* frame_ = nullptr;
    std::unique_ptr<SdlRenderer> draw_;
    // Without a hardware renderer the frame is drawn in memory through the
    // same compositor as the offscreen one, and only the rectangles that
    // changed are scaled into the window's surface and sent to the display
    // (or, where that surface cannot be written, go up into a streaming
    // texture scaled whole); a frame in which nothing changed is not
    // presented at all.
    std::unique_ptr<SoftwareFrame> soft_;
    SDL_Texture* stream_ = nullptr;
    WindowScaler scaler_;
    std::vector<SDL_Rect> sent_;
    // The window lost its picture (exposed, resized, a movie played over it).
    bool repaint_ = true;
    std::unique_ptr<SdlAudioOutput> audio_;
    Uint64 start_ = 0;
    double frameStart_ = 0;
    bool vsync_ = false;
    bool quit_ = false;
    bool pointerDown_ = false;
    std::optional<PlacementKeeper> placement_;
    WindowRect windowed_;  // where the window goes back to when full screen ends
    bool fullscreen_ = false;
    bool coverByHand_ = false;  // full screen made by covering the display, no window manager
    int outputW_ = 0;
    int outputH_ = 0;
};

}  // namespace engine
