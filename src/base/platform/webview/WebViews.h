#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/platform/webview/WebViewFailure.h"
#include "base/platform/webview/WebViewHost.h"

namespace platform {

// Where web views come from: the desktop browser when the game has a window,
// otherwise a scripted page. The desktop browser starts on first use, so a game
// that never opens a page never loads it.
class WebViews {
  public:
    using Opener = std::function<std::shared_ptr<WebViewHost>(WebViewFailure& failure)>;

    // Null when the browser could not start; WhyUnavailable() says why, in
    // the technical words of the log, and UnavailableReason() as a reason code.
    [[nodiscard]] static WebViewHost* Host();
    [[nodiscard]] static const std::string& WhyUnavailable();
    [[nodiscard]] static WebViewUnavailable UnavailableReason();
    // A host ready now; null puts back a scripted page without rules.
    static void SetHost(std::shared_ptr<WebViewHost> host);
    // A host opened when first asked for.
    static void SetOpener(Opener opener);
    // Pumps the host if it was opened, without opening it.
    static void PumpOpened();
};

}  // namespace platform
