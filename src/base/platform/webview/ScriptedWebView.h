#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/platform/webview/WebView.h"

namespace platform {

class ScriptedWebHost;

// A page of a ScriptedWebHost.
class ScriptedWebView : public WebView {
  public:
    ~ScriptedWebView() override;
    void SetEvents(WebViewEvents events) override { events_ = std::move(events); }
    void SetLoadingSpinner(bool on) override { spinner_ = on; }
    void SetBackgroundColor(engine::Color color) override { background_ = color; }
    bool Load(const std::string& url) override;
    void GoBack() override;
    void Stop() override;
    void ClearCache() override { ++cacheClears_; }
    void Show() override { visible_ = !destroyed_; }
    void Hide() override { visible_ = false; }
    [[nodiscard]] bool visible() const override { return visible_; }
    void SetPictureArea(const PictureArea& area) override { pictureArea_ = area; }
    void Destroy() override;
    [[nodiscard]] std::string CurrentUrl() const override { return url_; }
    void AddJavaScript(const std::string& script, ScriptDone done) override;
    void EvaluateJavaScript(const std::string& script, ScriptDone done) override;

    // The page (or the buyer closing its window) asks to close; the view hides
    // when the handler allows it.
    void RequestClose();

    [[nodiscard]] bool spinner() const { return spinner_; }
    [[nodiscard]] engine::Color background() const { return background_; }
    [[nodiscard]] int cacheClears() const { return cacheClears_; }
    [[nodiscard]] bool destroyed() const { return destroyed_; }
    [[nodiscard]] const PictureArea& pictureArea() const { return pictureArea_; }
    // Every script run in the page, added or evaluated, in order.
    [[nodiscard]] const std::vector<std::string>& scripts() const { return scripts_; }

  private:
    friend class ScriptedWebHost;
    explicit ScriptedWebView(ScriptedWebHost* host, std::weak_ptr<bool> hostAlive);
    void Navigate(const std::string& url, bool intoHistory);
    void RunScript(const std::string& kind, const std::string& script, ScriptDone done);
    ScriptedWebHost* host();

    ScriptedWebHost* host_;
    std::weak_ptr<bool> hostAlive_;
    // Dropped by Stop and Destroy, so the events of a load in flight never come.
    std::shared_ptr<bool> loadAlive_ = std::make_shared<bool>(true);
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    WebViewEvents events_;
    std::string url_;
    std::vector<std::string> history_;
    std::vector<std::string> scripts_;
    engine::Color background_{};
    PictureArea pictureArea_;
    bool spinner_ = false;
    bool visible_ = true;
    bool destroyed_ = false;
    int cacheClears_ = 0;
    int nextScript_ = 0;
};

}  // namespace platform
