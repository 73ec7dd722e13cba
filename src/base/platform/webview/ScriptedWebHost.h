#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "base/platform/webview/ScriptedWebRules.h"
#include "base/platform/webview/WebViewHost.h"

namespace platform {

class ScriptedWebView;

// Web views without a browser, for running without a window: addresses,
// page events and script results follow the rules. Every event happens on a
// later Pump, in the order a browser reports them: page started, progress,
// page finished; a script's result before the navigation it starts.
class ScriptedWebHost : public WebViewHost {
  public:
    explicit ScriptedWebHost(ScriptedWebRules rules = {});
    ~ScriptedWebHost() override;
    [[nodiscard]] std::unique_ptr<WebView> Create() override;
    // Delivers what was queued before this call; what those handlers queue
    // waits for the next one.
    void Pump() override;

    [[nodiscard]] const ScriptedWebRules& rules() const { return rules_; }
    // The views made and not yet gone, oldest first.
    [[nodiscard]] std::vector<ScriptedWebView*> views() const;

  private:
    friend class ScriptedWebView;
    void Queue(const std::shared_ptr<bool>& alive, std::function<void()> event);
    void Forget(ScriptedWebView* view);

    struct Pending {
        std::weak_ptr<bool> alive;
        std::function<void()> event;
    };
    ScriptedWebRules rules_;
    std::deque<Pending> queue_;
    std::vector<ScriptedWebView*> views_;
    std::shared_ptr<bool> hostAlive_ = std::make_shared<bool>(true);
};

}  // namespace platform
