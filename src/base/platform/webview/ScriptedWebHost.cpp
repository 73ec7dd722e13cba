/*
 * Stands in for a browser with a queue: events are stored with a weak flag and run on Pump, and a
 * plain list tracks the views, which their creator owns.
 */
#include "base/platform/webview/ScriptedWebHost.h"

#include <algorithm>

#include "base/platform/webview/ScriptedWebView.h"

namespace platform {

ScriptedWebHost::ScriptedWebHost(ScriptedWebRules rules) : rules_(std::move(rules)) {}

ScriptedWebHost::~ScriptedWebHost() {
    *hostAlive_ = false;
}

std::unique_ptr<WebView> ScriptedWebHost::Create() {
    auto view = std::unique_ptr<ScriptedWebView>(new ScriptedWebView(this, hostAlive_));
    views_.push_back(view.get());
    return view;
}

void ScriptedWebHost::Pump() {
    std::deque<Pending> now;
    now.swap(queue_);
    for (Pending& p : now) {
        // Tested just before each call, because an earlier event in this batch may have ended the
        // life this one depends on.
        auto alive = p.alive.lock();
        if (alive && *alive) p.event();
    }
}

std::vector<ScriptedWebView*> ScriptedWebHost::views() const {
    return views_;
}

void ScriptedWebHost::Queue(const std::shared_ptr<bool>& alive, std::function<void()> event) {
    queue_.push_back({alive, std::move(event)});
}

void ScriptedWebHost::Forget(ScriptedWebView* view) {
    views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
}

}  // namespace platform
