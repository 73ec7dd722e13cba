/*
 * Maps a rectangle of the letterboxed picture to screen pixels.
 */
#include "base/platform/webview/WebViewPlacement.h"

#include <algorithm>
#include <cmath>

namespace platform {

ScreenArea WebViewPlacement::OnScreen(const ScreenArea& window, const PictureArea& area) {
    if (area.empty() || !window.valid || window.width <= 0 || window.height <= 0) return window;
    // The smaller ratio fits the whole picture. A 100 × 100 picture in a 1000 × 800 window scales
    // by 8, with side bars of 100; an area at (10, 0) sized 50 × 25 then spans 180 to 580 across
    // and 600 to 800 down.
    const double scale = std::min(window.width / static_cast<double>(area.pictureWidth),
                                  window.height / static_cast<double>(area.pictureHeight));
    const double barX = (window.width - area.pictureWidth * scale) / 2;
    const double barY = (window.height - area.pictureHeight * scale) / 2;
    // The picture counts up from its bottom; the screen counts down from its top.
    const double left = barX + area.x * scale;
    const double right = barX + (area.x + area.width) * scale;
    const double top = barY + (area.pictureHeight - area.y - area.height) * scale;
    const double bottom = barY + (area.pictureHeight - area.y) * scale;
    ScreenArea out = window;
    out.x = window.x + static_cast<int>(std::lround(left));
    out.y = window.y + static_cast<int>(std::lround(top));
    // Sizes come from the rounded edges, so neighbouring areas meet: 10.4 to 20.6 becomes 10 to
    // 21, width 11.
    out.width = static_cast<int>(std::lround(right)) - static_cast<int>(std::lround(left));
    out.height = static_cast<int>(std::lround(bottom)) - static_cast<int>(std::lround(top));
    return out;
}

}  // namespace platform
