#pragma once

#include <memory>
#include <vector>

#include "base/platform/webview/WebViewHost.h"

namespace platform {

class FrameWebView;

// The in-app browser of the browser build: each view is a frame laid over the
// game's canvas, where the desktop has a browser window over its own. Its
// page events and script results reach the game on the next Pump.
class FrameWebHost : public WebViewHost {
  public:
    FrameWebHost() = default;
    ~FrameWebHost() override;
    FrameWebHost(const FrameWebHost&) = delete;
    FrameWebHost& operator=(const FrameWebHost&) = delete;
    [[nodiscard]] std::unique_ptr<WebView> Create() override;
    void Pump() override;

  private:
    friend class FrameWebView;
    void Forget(FrameWebView* view);

    std::vector<FrameWebView*> views_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
