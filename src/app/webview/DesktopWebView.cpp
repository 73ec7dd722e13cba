/*
 * Hands WebViews an opener that, each time it is called, fills in WebKitHostOptions and opens a
 * WebKitHost with them.
 */
#include "app/webview/DesktopWebView.h"

#include "base/engine/Backend.h"
#include "base/engine/Log.h"
#include "base/engine/Paths.h"
#include "base/engine/sdl/SdlWindowArea.h"
#include "base/platform/Services.h"
#include "base/platform/webview/WebKitHost.h"
#include "base/platform/webview/WebViews.h"

namespace pipfold::app {

void DesktopWebView::Use(engine::Backend& window, const std::string& modulePath) {
    // `window` is held by reference, here and in the windowArea callback, so it must outlive both;
    // `modulePath` is copied.
    platform::WebViews::SetOpener([&window, modulePath](platform::WebViewFailure& failure) {
        platform::WebKitHostOptions options;
        options.dataDir = engine::Paths::DataDir();
        options.cacheDir = engine::Paths::CacheDir();
        options.windowArea = [&window] {
            platform::ScreenArea area;
            // Without an SDL area the default ScreenArea is returned as it is.
            if (auto a = engine::SdlWindowArea(window)) {
                area = {a->x, a->y, a->width, a->height, a->x11Window, true};
            }
            return area;
        };
        // Looked up on each call, so it follows the current settings; empty when there are none.
        options.paymentServer = [] {
            auto settings = platform::Services::NetworkSettings();
            return settings ? settings->payCenterUrl : std::string();
        };
        options.log = [](int level, const std::string& text) {
            // Level 2 and above is an error, 1 a warning, and the rest, negatives included,
            // information.
            if (level >= 2) {
                engine::Log::Error(text);
            } else if (level == 1) {
                engine::Log::Warning(text);
            } else {
                engine::Log::Info(text);
            }
        };
        return platform::WebKitHost::Open(options, failure.detail, modulePath, &failure.reason);
    });
}

void DesktopWebView::Undo() {
    platform::WebViews::SetHost(nullptr);
}

}  // namespace pipfold::app
