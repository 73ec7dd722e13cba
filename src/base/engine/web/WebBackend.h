#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/engine/Backend.h"
#include "base/engine/sdl/SdlAudioOutput.h"
#include "base/engine/sdl/SdlPads.h"
#include "base/engine/sdl/SoftwareFrame.h"

namespace engine {

// The game in a browser page: the frame is drawn in memory at the design
// resolution (the desktop's software compositor) and only the rectangles that
// changed are put on the page's canvas, whose backing store is the design
// resolution; the page's style fits it into the screen (letterboxed, clear of
// the notch). SDL's browser driver brings the pointer (touch is the mouse)
// and the keys in design pixels, and a game controller through the page's
// Gamepad API, read as keys as on the desktop. The browser paces the frames.
class WebBackend : public Backend {
  public:
    // Null with `error` set when the page gives no canvas to draw on.
    static std::unique_ptr<WebBackend> Create(std::string& error);
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    [[nodiscard]] double Now() override;
    std::vector<InputEvent> PollEvents() override;
    [[nodiscard]] int ScreenWidth() const override { return SdlRenderer::kWidth; }
    [[nodiscard]] int ScreenHeight() const override { return SdlRenderer::kHeight; }
    void Render(Engine& engine) override;
    bool ReadPixels(int x, int y, int w, int h, std::vector<std::uint8_t>& rgba) override;
    // Median of `n` clears of the whole frame in ms: what bench/web counts frames in.
    double MedianClearMs(int n);

  private:
    WebBackend() = default;
    // Gives the page's hidden input the focus while a field of the game has it.
    void FollowFocusedField();
    // Tells the page where the fields a tap would focus are.
    void PublishFields(Engine& engine);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SoftwareFrame> soft_;
    std::unique_ptr<SdlAudioOutput> audio_;
    std::unique_ptr<SdlPads> pads_;
    double lastPoll_ = 0;
    bool repaint_ = true;
    bool pointerDown_ = false;
    bool shownFirst_ = false;
    bool keyboardOn_ = false;
    bool keyboardNumeric_ = false;
    std::vector<float> fields_;  // x, y (down), w, h, numeric per field, as last told
};

}  // namespace engine
