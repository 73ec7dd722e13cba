#pragma once

#include <deque>
#include <memory>
#include <string>

#include "base/platform/webview/WebView.h"

namespace platform {

class FrameWebHost;

// One page of a FrameWebHost: a frame over the canvas, shown where the game's
// picture leaves room for it. Only payment pages load. The payment pages are
// the server's that served the game, so the frame's address and scripts are
// the game's to read and run, as the desktop's browser lets it.
class FrameWebView : public WebView {
  public:
    ~FrameWebView() override;
    FrameWebView(const FrameWebView&) = delete;
    FrameWebView& operator=(const FrameWebView&) = delete;

    void SetEvents(WebViewEvents events) override { events_ = std::move(events); }
    void SetLoadingSpinner(bool /*on*/) override {}
    void SetBackgroundColor(engine::Color color) override;
    bool Load(const std::string& url) override;
    void GoBack() override;
    void Stop() override;
    // The frame shares the game's origin: its site data is the game's own, kept.
    void ClearCache() override {}
    void Show() override;
    void Hide() override;
    [[nodiscard]] bool visible() const override { return visible_; }
    void SetPictureArea(const PictureArea& area) override;
    void Destroy() override;
    [[nodiscard]] std::string CurrentUrl() const override;
    void AddJavaScript(const std::string& script, ScriptDone done) override;
    void EvaluateJavaScript(const std::string& script, ScriptDone done) override;

  private:
    friend class FrameWebHost;
    FrameWebView(FrameWebHost* host, std::weak_ptr<bool> hostAlive, int id);
    // Hands on what the frame reported and the scripts' results.
    void Pump();
    void Run(const std::string& kind, const std::string& script, ScriptDone done);

    FrameWebHost* host_;
    std::weak_ptr<bool> hostAlive_;
    int id_;
    WebViewEvents events_;
    struct Done {
        ScriptDone done;
        WebScriptResult result;
    };
    std::deque<Done> results_;
    std::string lastUrl_;
    bool visible_ = true;
    bool destroyed_ = false;
    int nextScript_ = 0;
};

}  // namespace platform
