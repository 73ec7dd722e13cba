#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/platform/webview/WebViewFailure.h"
#include "base/platform/webview/WebViewHost.h"

namespace platform {

// Where the game's window is on the screen, in pixels; `x11Window` is its
// native handle (0 when unknown).
struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    unsigned long x11Window = 0;
    bool valid = false;
};

struct WebKitHostOptions {
    // Cookies and other site data live below this folder, the cache below
    // cacheDir (below dataDir when that is empty).
    std::string dataDir;
    std::string cacheDir;
    // Asked every frame; the browser follows the window when it moves or is resized.
    std::function<ScreenArea()> windowArea;
    // The configured server's base address, asked at each load and navigation:
    // plain http goes only there (see WebUrlPolicy).
    std::function<std::string()> paymentServer;
    // 0 information, 1 warning, 2 error.
    std::function<void(int level, const std::string& text)> log;
};

// The desktop browser (WebKitGTK), loaded when first asked for so the game
// still runs where the library or a display is missing.
class WebKitHost {
  public:
    // Null with `error` set (and `reason`, when given) when the browser cannot
    // start here. `modulePath` empty: the browser module where
    // engine::Paths::ModulePath finds it.
    [[nodiscard]] static std::shared_ptr<WebViewHost> Open(const WebKitHostOptions& options,
                                                           std::string& error,
                                                           const std::string& modulePath = "",
                                                           WebViewUnavailable* reason = nullptr);
    // The module's file name.
    static constexpr const char* kModuleName = "pipfold-webkit.so";
};

}  // namespace platform

// The one symbol the browser module exports; it owns the host it returns.
extern "C" platform::WebViewHost* pipfold_webkit_open(const platform::WebKitHostOptions* options,
                                                      std::string* error);
