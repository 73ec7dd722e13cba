#include "base/platform/webview/FrameWebHost.h"

#include <algorithm>

#include "base/platform/webview/FrameWebView.h"

namespace platform {

FrameWebHost::~FrameWebHost() {
    *alive_ = false;
}

std::unique_ptr<WebView> FrameWebHost::Create() {
    static int nextId = 0;
    std::unique_ptr<FrameWebView> view(new FrameWebView(this, alive_, ++nextId));
    views_.push_back(view.get());
    return view;
}

void FrameWebHost::Pump() {
    // A handler may close a view (and so forget it) while its events are handed on.
    const std::vector<FrameWebView*> views = views_;
    for (FrameWebView* view : views) {
        if (std::find(views_.begin(), views_.end(), view) != views_.end()) view->Pump();
    }
}

void FrameWebHost::Forget(FrameWebView* view) {
    views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
}

}  // namespace platform
