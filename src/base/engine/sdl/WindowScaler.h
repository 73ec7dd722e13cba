#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

// The frame at the design resolution letterboxed into a window's surface,
// filtered bilinearly. Every window pixel is a function of the frame alone
// (not of the rectangle being scaled), so a rectangle of the frame that
// changed is brought up to date in the window by scaling what it reaches,
// and the window then holds what scaling the whole frame would give.
class WindowScaler {
  public:
    // A frame of frameW × frameH into a window of w × h: as large as fits,
    // centred, bars where the shapes differ (as SDL's logical size places it).
    void Fit(int frameW, int frameH, int w, int h);
    [[nodiscard]] bool fitted(int w, int h) const { return w == outW_ && h == outH_; }
    // Window pixels the frame covers.
    [[nodiscard]] const SDL_Rect& viewport() const { return viewport_; }
    // The window pixels whose value depends on a pixel of `frameRect` (frame
    // pixels, rows from the top); empty when none.
    [[nodiscard]] SDL_Rect Reach(const SDL_Rect& frameRect) const;
    // Scales `frame` into `window` over `windowRect` (clipped to the
    // viewport). Both surfaces hold 32-bit pixels with the same channel order.
    void Scale(const SDL_Surface* frame, SDL_Surface* window, const SDL_Rect& windowRect) const;
    // Whether a surface's pixels can be written by Scale from an ARGB8888 frame.
    [[nodiscard]] static bool Writes(const SDL_Surface* window);

  private:
    // Where one window column (or row) samples the frame: the first of its two
    // frame pixels and the weight of the second, out of 256.
    struct Tap {
        int at = 0;
        std::uint32_t weight = 0;
    };
    static std::vector<Tap> Taps(int frame, int out);

    int frameW_ = 0;
    int frameH_ = 0;
    int outW_ = 0;
    int outH_ = 0;
    SDL_Rect viewport_{};
    std::vector<Tap> columns_;
    std::vector<Tap> rows_;
};

}  // namespace engine
