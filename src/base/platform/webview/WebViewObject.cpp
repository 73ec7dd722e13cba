/*
 * Ties a host's view to a scene object and to the service locator's open page. Most calls pass
 * straight to view_ and do nothing once it is gone. Show, also reached through a successful Load,
 * publishes the page; Hide, an allowed close and EndView withdraw it. LateUpdate keeps the view on
 * the object's rectangle.
 */
#include "base/platform/webview/WebViewObject.h"

#include "base/engine/GameObject.h"
#include "base/engine/Object.h"
#include "base/engine/Transform.h"
#include "base/engine/ui/Canvas.h"
#include "base/engine/ui/RectTransform.h"
#include "base/platform/Services.h"
#include "base/platform/webview/WebViewPumpSystem.h"
#include "base/platform/webview/WebViews.h"

namespace platform {

namespace {

// The open page as a driving script reaches it.
class ViewPage : public WebPage {
  public:
    // The view is not owned here, so the page must not be used after the view has ended.
    explicit ViewPage(WebView* view) : view_(view) {}
    [[nodiscard]] std::string CurrentUrl() const override { return view_->CurrentUrl(); }
    void Evaluate(const std::string& script,
                  std::function<void(bool ok, const std::string& result)> done) override {
        view_->EvaluateJavaScript(script, [done = std::move(done)](const WebScriptResult& r) {
            if (!done) return;
            const bool ok = r.resultCode == "0";
            // Code "0" with data "42" gives "42"; code "7" with data "boom" gives "error 7: boom".
            done(ok, ok ? r.data : "error " + r.resultCode + ": " + r.data);
        });
    }

  private:
    WebView* view_;
};

}  // namespace

WebViewObject* WebViewObject::CreateFromTemplate(const engine::GameObject* templateObject) {
    if (!templateObject) return nullptr;
    WebViewHost* host = WebViews::Host();
    if (!host) return nullptr;
    engine::GameObject* copy =
        engine::Object::Instantiate(templateObject, templateObject->transform()->parent());
    if (!copy) return nullptr;
    copy->SetActive(true);
    auto* object = copy->GetComponent<WebViewObject>();
    // The template need not carry the component; a copy without one gets it here.
    if (!object) object = copy->AddComponent<WebViewObject>();
    object->view_ = host->Create();
    // Placed at once, so the page need not wait for the first LateUpdate to get its rectangle.
    object->Place();
    WebViewPumpSystem::Ensure();
    return object;
}

void WebViewObject::SetEvents(WebViewEvents events) {
    if (!view_) return;
    // A view that closes itself shows no page any more.
    events.closeRequested = [this, asked = std::move(events.closeRequested)] {
        // Without a caller's handler the close is allowed. A handler that returns false keeps the
        // page published.
        const bool allow = !asked || asked();
        if (allow) Withdraw();
        return allow;
    };
    view_->SetEvents(std::move(events));
}

void WebViewObject::SetLoadingSpinner(bool on) {
    if (view_) view_->SetLoadingSpinner(on);
}

void WebViewObject::SetBackgroundColor(engine::Color color) {
    if (view_) view_->SetBackgroundColor(color);
}

bool WebViewObject::Load(const std::string& url) {
    // A refused address changes neither the visibility nor the published page.
    if (!view_ || !view_->Load(url)) return false;
    Show();
    return true;
}

void WebViewObject::GoBack() {
    if (view_) view_->GoBack();
}

void WebViewObject::Stop() {
    if (view_) view_->Stop();
}

void WebViewObject::ClearCache() {
    if (view_) view_->ClearCache();
}

void WebViewObject::Show() {
    if (!view_) return;
    view_->Show();
    Publish();
}

void WebViewObject::Hide() {
    if (!view_) return;
    view_->Hide();
    Withdraw();
}

bool WebViewObject::visible() const {
    return view_ && view_->visible();
}

void WebViewObject::SetPictureArea(const PictureArea& area) {
    if (!view_) return;
    view_->SetPictureArea(area);
    // Remembered for the comparison in Place, which replaces an area set by hand as soon as it
    // differs from the object's rectangle.
    placed_ = area;
}

void WebViewObject::LateUpdate() {
    Place();
}

void WebViewObject::Place() {
    if (!view_) return;
    PictureArea area;
    // Without a rectangle of its own the page takes the whole window.
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) {
        const engine::Rect r = rect->CanvasRect();
        area = {r.x,
                r.y,
                r.width,
                r.height,
                engine::Canvas::kDesignWidth,
                engine::Canvas::kDesignHeight};
    }
    // placed_ starts out empty, so an object without a rectangle sends nothing at first; the view
    // is called only on a change.
    if (area == placed_) return;
    SetPictureArea(area);
}

void WebViewObject::Destroy() {
    // The view ends right away; a later OnDestroy finds view_ null and has nothing left to end.
    EndView();
    engine::Object::Destroy(gameObject());
}

std::string WebViewObject::CurrentUrl() const {
    return view_ ? view_->CurrentUrl() : std::string();
}

void WebViewObject::AddJavaScript(const std::string& script, ScriptDone done) {
    if (view_) view_->AddJavaScript(script, std::move(done));
}

void WebViewObject::EvaluateJavaScript(const std::string& script, ScriptDone done) {
    if (view_) view_->EvaluateJavaScript(script, std::move(done));
}

void WebViewObject::OnDestroy() {
    EndView();
}

void WebViewObject::EndView() {
    // Must come before the reset, because page_ holds a raw pointer to the view.
    Withdraw();
    if (!view_) return;
    view_->Destroy();
    view_.reset();
}

void WebViewObject::Publish() {
    // Repeated shows reuse the same page object; after a Withdraw a new one is made.
    if (!page_) page_ = std::make_shared<ViewPage>(view_.get());
    Services::SetOpenWebPage(page_);
}

void WebViewObject::Withdraw() {
    // Another view may have published its page since, so the open page is cleared only when it is
    // this one.
    if (page_ && Services::OpenWebPage() == page_.get()) Services::SetOpenWebPage(nullptr);
    page_.reset();
}

}  // namespace platform
