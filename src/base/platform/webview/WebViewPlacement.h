#pragma once

#include "base/platform/webview/WebKitHost.h"
#include "base/platform/webview/WebView.h"

namespace platform {

// Where on the screen a part of the game's picture is, when the window shows
// the picture scaled to fit and centred between bars.
class WebViewPlacement {
  public:
    // The screen rectangle of `area` inside `window`; `window` itself for an
    // empty area. Edges are rounded to whole pixels.
    [[nodiscard]] static ScreenArea OnScreen(const ScreenArea& window, const PictureArea& area);
};

}  // namespace platform
