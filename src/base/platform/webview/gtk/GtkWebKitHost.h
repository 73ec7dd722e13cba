/*
 * Ties each view to the state all of them share: one data manager, one browsing context and the
 * options passed in at construction. A view calls back here to log, to learn the payment server
 * and to reach the data manager. The list of views holds plain pointers, while Create hands
 * ownership to its caller.
 */
#pragma once

#include <webkit2/webkit2.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/platform/webview/WebKitHost.h"
#include "base/platform/webview/WebViewHost.h"

namespace platform {

class GtkWebKitView;

// GTK started once, one browsing context whose data lives in the game's data
// folder, and the views made with it.
class GtkWebKitHost : public WebViewHost {
  public:
    explicit GtkWebKitHost(WebKitHostOptions options);
    ~GtkWebKitHost() override;
    bool Start(std::string& error);
    [[nodiscard]] std::unique_ptr<WebView> Create() override;
    void Pump() override;

    void Log(int level, const std::string& text) const {
        if (options_.log) options_.log(level, text);
    }
    // GtkWebKitView::Destroy calls this so that no dangling pointer stays in the list; a view that
    // is not listed changes nothing.
    void Forget(GtkWebKitView* view) {
        views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
    }
    [[nodiscard]] WebKitWebsiteDataManager* data() const { return data_; }
    [[nodiscard]] std::string PaymentServer() const {
        return options_.paymentServer ? options_.paymentServer() : std::string();
    }

  private:
    static void OnDownload(WebKitWebContext* context, WebKitDownload* download, gpointer self);

    WebKitHostOptions options_;
    WebKitWebsiteDataManager* data_ = nullptr;
    WebKitWebContext* context_ = nullptr;
    std::vector<GtkWebKitView*> views_;
};

}  // namespace platform
