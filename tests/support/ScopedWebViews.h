#pragma once

#include <memory>
#include <vector>

#include "base/platform/webview/ScriptedWebHost.h"
#include "base/platform/webview/ScriptedWebView.h"
#include "base/platform/webview/WebViews.h"

namespace pipfold::test {

// For its lifetime, every web view the game makes is a scripted page that
// answers by `rules`; the views made are at hand for the test to drive
// (RequestClose, the scripts run, cache clears). Puts back a plain scripted
// page after, with no page open.
class ScopedWebViews {
  public:
    explicit ScopedWebViews(platform::ScriptedWebRules rules = {})
        : host_(std::make_shared<platform::ScriptedWebHost>(std::move(rules))) {
        platform::WebViews::SetHost(host_);
    }
    ~ScopedWebViews() { platform::WebViews::SetHost(nullptr); }
    ScopedWebViews(const ScopedWebViews&) = delete;
    ScopedWebViews& operator=(const ScopedWebViews&) = delete;

    [[nodiscard]] platform::ScriptedWebHost& host() { return *host_; }
    // The newest view not yet gone; null when none is.
    [[nodiscard]] platform::ScriptedWebView* Last() const {
        auto views = host_->views();
        return views.empty() ? nullptr : views.back();
    }

  private:
    std::shared_ptr<platform::ScriptedWebHost> host_;
};

}  // namespace pipfold::test
