#pragma once

#include <memory>

#include "base/platform/webview/WebView.h"

namespace platform {

// Makes the web views of one kind (the desktop browser, a scripted page) and
// gives them their time each frame.
class WebViewHost {
  public:
    virtual ~WebViewHost() = default;
    [[nodiscard]] virtual std::unique_ptr<WebView> Create() = 0;
    // Delivers pending events and completions; never blocks.
    virtual void Pump() = 0;
};

}  // namespace platform
