/*
 * Runs WebKitGTK inside the game's own loop. Start must succeed before Create, which hands each
 * view the shared context made there. The caller owns the views; views_ only lists them, so that
 * Pump can move them with the game's window and the destructor can close them. Pump also runs
 * GTK's pending events, as no GTK main loop runs here.
 */
#include "base/platform/webview/gtk/GtkWebKitHost.h"

#include <filesystem>

#include "base/platform/webview/gtk/GtkWebKitView.h"

namespace platform {

namespace {

// Enough for a page's burst of work without holding up the game's frame.
constexpr int kIterationsPerPump = 200;

// A std::string must not be built from a null pointer, so null becomes empty text.
std::string Text(const gchar* s) {
    return s ? std::string(s) : std::string();
}

}  // namespace

GtkWebKitHost::GtkWebKitHost(WebKitHostOptions options) : options_(std::move(options)) {}

GtkWebKitHost::~GtkWebKitHost() {
    // The browser closes with the game's window.
    std::vector<GtkWebKitView*> views = views_;
    // Walks a copy, so a change to views_ during Destroy cannot upset the loop.
    for (GtkWebKitView* v : views) v->Destroy();
    // Lets GTK carry out the closing. FALSE means no waiting, and the loop ends early once nothing
    // is pending.
    for (int i = 0; i < kIterationsPerPump && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
    // Both pointers are still null when Start failed before making them.
    if (context_) g_object_unref(context_);
    if (data_) g_object_unref(data_);
}

bool GtkWebKitHost::Start(std::string& error) {
    // Placing a window over another one needs X11 (Wayland lets no client do it).
    gdk_set_allowed_backends("x11");
    // The backend has to be chosen before this call. Unlike gtk_init, it returns false without a
    // display instead of ending the program.
    if (!gtk_init_check(nullptr, nullptr)) {
        error = "the browser has no display to open on";
        return false;
    }
    const std::filesystem::path base = std::filesystem::path(options_.dataDir) / "webview";
    const std::string dataDir = (base / "data").string();
    // With cacheDir "/c" the cache is "/c/webview"; with none it is "webview/cache" below dataDir.
    const std::string cacheDir =
        (options_.cacheDir.empty() ? base / "cache"
                                   : std::filesystem::path(options_.cacheDir) / "webview")
            .string();
    data_ = webkit_website_data_manager_new("base-data-directory", dataDir.c_str(),
                                            "base-cache-directory", cacheDir.c_str(), nullptr);
    // A page with a bad certificate fails; it is never shown anyway.
    webkit_website_data_manager_set_tls_errors_policy(data_, WEBKIT_TLS_ERRORS_POLICY_FAIL);
    context_ = webkit_web_context_new_with_website_data_manager(data_);
    WebKitCookieManager* cookies = webkit_website_data_manager_get_cookie_manager(data_);
    const std::string cookieFile = (base / "cookies.sqlite").string();
    // Without a storage file cookies would last only as long as the process.
    webkit_cookie_manager_set_persistent_storage(cookies, cookieFile.c_str(),
                                                 WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
    g_signal_connect(context_, "download-started", G_CALLBACK(OnDownload), this);
    return true;
}

void GtkWebKitHost::OnDownload(WebKitWebContext* /*context*/, WebKitDownload* download,
                               gpointer /*self*/) {
    // Every download is cancelled, whether or not a view can be found to report it to.
    webkit_download_cancel(download);
    WebKitWebView* view = webkit_download_get_web_view(download);
    GtkWebKitView* me = view ? GtkWebKitViewOf(view) : nullptr;
    WebKitURIRequest* request = webkit_download_get_request(download);
    if (me) me->RefuseDownload(Text(request ? webkit_uri_request_get_uri(request) : nullptr));
}

std::unique_ptr<WebView> GtkWebKitHost::Create() {
    auto view = std::make_unique<GtkWebKitView>(this, context_);
    views_.push_back(view.get());
    // Gives the new view its position now instead of at the next Pump.
    if (options_.windowArea) view->FollowWindow(options_.windowArea());
    return view;
}

void GtkWebKitHost::Pump() {
    if (options_.windowArea && !views_.empty()) {
        const ScreenArea area = options_.windowArea();
        std::vector<GtkWebKitView*> views = views_;
        for (GtkWebKitView* v : views) v->FollowWindow(area);
    }
    // At most 200 events are handled per frame; the rest wait for the next one.
    for (int i = 0; i < kIterationsPerPump && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
}

}  // namespace platform

extern "C" __attribute__((visibility("default"))) platform::WebViewHost* pipfold_webkit_open(
    const platform::WebKitHostOptions* options, std::string* error) {
    // Keeps its own copy of the options. The unique_ptr frees the host if Start fails; on success
    // release passes it to the caller as a raw pointer.
    auto host = std::make_unique<platform::GtkWebKitHost>(*options);
    std::string why;
    if (!host->Start(why)) {
        if (error) *error = why;
        return nullptr;
    }
    return host.release();
}
