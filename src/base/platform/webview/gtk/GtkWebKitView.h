#pragma once

#include <webkit2/webkit2.h>

#include <memory>
#include <string>

#include "base/platform/webview/WebKitHost.h"
#include "base/platform/webview/WebView.h"

namespace platform {

class GtkWebKitHost;

// One page: WebKitGTK in an undecorated window of its own, placed over the
// game's window. Inside the browser module only.
class GtkWebKitView : public WebView {
  public:
    // The width of the page's layout, in CSS pixels: a phone's.
    static constexpr double kPhoneCssWidth = 412;
    GtkWebKitView(GtkWebKitHost* host, WebKitWebContext* context);
    ~GtkWebKitView() override;

    void SetEvents(WebViewEvents events) override { events_ = std::move(events); }
    void SetLoadingSpinner(bool on) override;
    void SetBackgroundColor(engine::Color color) override;
    bool Load(const std::string& url) override;
    void GoBack() override;
    void Stop() override;
    void ClearCache() override;
    void Show() override;
    void Hide() override;
    [[nodiscard]] bool visible() const override { return visible_; }
    void SetPictureArea(const PictureArea& area) override;
    void Destroy() override;
    [[nodiscard]] std::string CurrentUrl() const override;
    void AddJavaScript(const std::string& script, ScriptDone done) override;
    void EvaluateJavaScript(const std::string& script, ScriptDone done) override;

    void FollowWindow(const ScreenArea& area);
    void RefuseDownload(const std::string& url);

  private:
    struct Pending {
        std::weak_ptr<bool> alive;
        ScriptDone done;
        std::string identifier;
    };
    void RunScript(const std::string& kind, const std::string& script, ScriptDone done);
    bool AskClose();
    void Log(int level, const std::string& text) const;

    static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
    static gboolean OnLoadFailed(WebKitWebView* view, WebKitLoadEvent event, gchar* uri,
                                 GError* error, gpointer self);
    static void OnProgress(GObject* view, GParamSpec* property, gpointer self);
    static gboolean OnDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer self);
    static GtkWidget* OnCreate(WebKitWebView* view, WebKitNavigationAction* action, gpointer self);
    static void OnPageClose(WebKitWebView* view, gpointer self);
    static gboolean OnWindowDelete(GtkWidget* window, GdkEvent* event, gpointer self);
    static void OnScriptDone(GObject* view, GAsyncResult* result, gpointer pending);

    GtkWebKitHost* host_;
    GtkWidget* window_ = nullptr;
    GtkWidget* spinner_ = nullptr;
    WebKitWebView* view_ = nullptr;
    WebViewEvents events_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    PictureArea picture_;
    // The game's window as last seen, and where this window was put over it.
    ScreenArea windowArea_;
    ScreenArea placed_;
    unsigned long transientFor_ = 0;
    bool spinnerOn_ = false;
    bool visible_ = false;
    int nextScript_ = 0;
};

// The view that made `view`; null for one of no GtkWebKitView.
GtkWebKitView* GtkWebKitViewOf(WebKitWebView* view);

}  // namespace platform
