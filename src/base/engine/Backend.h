#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/engine/InputState.h"

namespace engine {

class Engine;

// What the engine needs of a platform: a clock, the frame's input events, a
// screen to draw on and frame pacing.
class Backend {
  public:
    virtual ~Backend() = default;

    // Real seconds since the backend started (monotonic).
    [[nodiscard]] virtual double Now() = 0;
    // The input events since the previous frame, oldest first.
    virtual std::vector<InputEvent> PollEvents() = 0;
    // Screen size in pixels (the design resolution, 1080 × 1920, on the headless backend).
    [[nodiscard]] virtual int ScreenWidth() const = 0;
    [[nodiscard]] virtual int ScreenHeight() const = 0;
    // Draws the frame.
    virtual void Render(Engine& engine) = 0;
    // Waits out the rest of the frame at the target frame rate (or not at all).
    virtual void EndFrame(int /*targetFrameRate*/) {}
    // Copies the last drawn frame's w × h pixels whose bottom-left corner is
    // (x, y) (screen pixels, origin bottom-left) as RGBA rows, top row first.
    // False when this backend keeps no picture of the screen.
    virtual bool ReadPixels(int /*x*/, int /*y*/, int /*w*/, int /*h*/,
                            std::vector<std::uint8_t>& /*rgba*/) {
        return false;
    }
    // True once the player closed the window.
    [[nodiscard]] virtual bool QuitRequested() const { return false; }
    // The system clipboard. A backend without one keeps the text itself, so
    // what the game copied can still be read back.
    virtual void SetClipboardText(const std::string& text) { clipboard_ = text; }
    [[nodiscard]] virtual std::string ClipboardText() const { return clipboard_; }

  private:
    std::string clipboard_;
};

}  // namespace engine
