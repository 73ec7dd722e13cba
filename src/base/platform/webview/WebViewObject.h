#pragma once

#include <memory>
#include <string>

#include "base/engine/Component.h"
#include "base/platform/webview/WebView.h"

namespace engine {
class GameObject;
}

namespace platform {

class WebPage;

// A web view as a scene object: made as a copy of a template object, under the
// template's parent, and destroyed with its object. While it shows a page that
// page is the one the service locator names as open. The page covers the
// object's own rectangle of the game's picture, and follows it.
class WebViewObject : public engine::Component, public WebView {
  public:
    // The copy, active, with a fresh view of the current host; null without a
    // template or when the browser cannot start (WebViews::WhyUnavailable()).
    static WebViewObject* CreateFromTemplate(const engine::GameObject* templateObject);

    void SetEvents(WebViewEvents events) override;
    void SetLoadingSpinner(bool on) override;
    void SetBackgroundColor(engine::Color color) override;
    // A page loaded is meant to be seen: a hidden view shows again.
    bool Load(const std::string& url) override;
    void GoBack() override;
    void Stop() override;
    void ClearCache() override;
    void Show() override;
    void Hide() override;
    [[nodiscard]] bool visible() const override;
    // The rectangle the page covers is the object's own; this only passes an
    // area on until the rectangle is next read.
    void SetPictureArea(const PictureArea& area) override;
    // Ends the view and destroys its scene object.
    void Destroy() override;
    [[nodiscard]] std::string CurrentUrl() const override;
    void AddJavaScript(const std::string& script, ScriptDone done) override;
    void EvaluateJavaScript(const std::string& script, ScriptDone done) override;

    void LateUpdate() override;
    void OnDestroy() override;

  private:
    // Hands the view the object's rectangle when it changed.
    void Place();
    void Publish();
    void Withdraw();
    void EndView();

    std::unique_ptr<WebView> view_;
    std::shared_ptr<WebPage> page_;
    PictureArea placed_;
};

}  // namespace platform
