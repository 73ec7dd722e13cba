// The desktop browser. Built as a module of its own so only a game that opens
// a page loads GTK.
#include "base/platform/webview/gtk/GtkWebKitView.h"

#include <gdk/gdkx.h>

#include <algorithm>

#include "base/platform/webview/WebUrlPolicy.h"
#include "base/platform/webview/WebViewPlacement.h"
#include "base/platform/webview/gtk/GtkWebKitHost.h"

namespace platform {

namespace {

// WebKit and GLib hand out null for a missing string, and building a std::string from null is
// undefined, so null becomes empty text here.
std::string ViewText(const gchar* s) {
    return s ? std::string(s) : std::string();
}

}  // namespace

// Reads back the pointer the constructor attached to the widget. Destroy overwrites it with null,
// so a view being torn down no longer leads to its wrapper.
GtkWebKitView* GtkWebKitViewOf(WebKitWebView* view) {
    return static_cast<GtkWebKitView*>(g_object_get_data(G_OBJECT(view), "pipfold-view"));
}

GtkWebKitView::GtkWebKitView(GtkWebKitHost* host, WebKitWebContext* context) : host_(host) {
    // What a payment page needs and nothing more: no inspector, no file access,
    // no pop-ups of its own, no clipboard, no console echo.
    WebKitSettings* settings = webkit_settings_new_with_settings(
        "enable-developer-extras", FALSE, "allow-file-access-from-file-urls", FALSE,
        "allow-universal-access-from-file-urls", FALSE, "allow-top-navigation-to-data-urls", FALSE,
        "javascript-can-open-windows-automatically", FALSE, "javascript-can-access-clipboard",
        FALSE, "enable-write-console-messages-to-stdout", FALSE,
        "enable-back-forward-navigation-gestures", FALSE, nullptr);
    // The context can only be given while the object is being constructed, hence g_object_new with
    // properties and not a setter afterwards.
    view_ = WEBKIT_WEB_VIEW(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "settings", settings, nullptr));
    // The view holds its own reference to the settings, so the one from their creation is dropped.
    g_object_unref(settings);
    g_object_set_data(G_OBJECT(view_), "pipfold-view", this);

    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_decorated(GTK_WINDOW(window_), FALSE);
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window_), TRUE);
    gtk_window_set_skip_pager_hint(GTK_WINDOW(window_), TRUE);
    gtk_window_set_title(GTK_WINDOW(window_), "Pipfold");
    GtkWidget* overlay = gtk_overlay_new();
    gtk_container_add(GTK_CONTAINER(overlay), GTK_WIDGET(view_));
    spinner_ = gtk_spinner_new();
    gtk_widget_set_halign(spinner_, GTK_ALIGN_CENTER);
    gtk_widget_set_valign(spinner_, GTK_ALIGN_CENTER);
    gtk_widget_set_size_request(spinner_, 48, 48);
    // Keeps the gtk_widget_show_all below from revealing the spinner before any load;
    // SetLoadingSpinner shows it explicitly.
    gtk_widget_set_no_show_all(spinner_, TRUE);
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay), spinner_);
    gtk_container_add(GTK_CONTAINER(window_), overlay);
    // Called on the overlay and not on the window: the contents are marked visible while the
    // window itself stays hidden until Show.
    gtk_widget_show_all(overlay);
    // Creates the underlying GdkWindow before the first Show, so that FollowWindow can tie it to
    // the game's window while it is still hidden.
    gtk_widget_realize(window_);

    // Every handler gets `this` as its data, which is what lets Destroy disconnect them by that
    // pointer.
    g_signal_connect(view_, "load-changed", G_CALLBACK(OnLoadChanged), this);
    g_signal_connect(view_, "load-failed", G_CALLBACK(OnLoadFailed), this);
    g_signal_connect(view_, "notify::estimated-load-progress", G_CALLBACK(OnProgress), this);
    g_signal_connect(view_, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
    g_signal_connect(view_, "create", G_CALLBACK(OnCreate), this);
    g_signal_connect(view_, "close", G_CALLBACK(OnPageClose), this);
    g_signal_connect(window_, "delete-event", G_CALLBACK(OnWindowDelete), this);
}

GtkWebKitView::~GtkWebKitView() {
    Destroy();
}

void GtkWebKitView::Log(int level, const std::string& text) const {
    if (host_) host_->Log(level, text);
}

void GtkWebKitView::Destroy() {
    // A null window marks a view already destroyed, so an explicit Destroy followed by the
    // destructor tears down once.
    if (!window_) return;
    *alive_ = false;
    events_ = {};
    // The handlers go before the load is stopped, because stopping a running load makes WebKit
    // emit load-failed, which would otherwise arrive in a view that is half torn down.
    g_signal_handlers_disconnect_by_data(view_, this);
    g_signal_handlers_disconnect_by_data(window_, this);
    webkit_web_view_stop_loading(view_);
    g_object_set_data(G_OBJECT(view_), "pipfold-view", nullptr);
    // Destroying the window takes the overlay, web view and spinner inside it along, so all three
    // pointers are cleared right after. The other methods test them for null and turn into no-ops.
    gtk_widget_destroy(window_);
    window_ = nullptr;
    view_ = nullptr;
    spinner_ = nullptr;
    visible_ = false;
    if (host_) host_->Forget(this);
    host_ = nullptr;
}

// Stores the wish and acts on it at once only if a page is loading. Otherwise nothing shows until
// OnLoadChanged repeats the call with the stored value at the start of the next load.
void GtkWebKitView::SetLoadingSpinner(bool on) {
    spinnerOn_ = on;
    if (!spinner_) return;
    if (on && view_ && webkit_web_view_is_loading(view_)) {
        gtk_widget_show(spinner_);
        gtk_spinner_start(GTK_SPINNER(spinner_));
    } else if (!on) {
        gtk_spinner_stop(GTK_SPINNER(spinner_));
        gtk_widget_hide(spinner_);
    }
}

void GtkWebKitView::SetBackgroundColor(engine::Color color) {
    if (!view_) return;
    GdkRGBA rgba{color.r, color.g, color.b, color.a};
    webkit_web_view_set_background_color(view_, &rgba);
}

// True means only that the address was accepted and the load begun. The outcome arrives later
// through the pageFinished or pageError event.
bool GtkWebKitView::Load(const std::string& url) {
    if (!view_) return false;
    // The payment server is asked for on each call and not cached, so the check follows whatever
    // the host's options report at that moment.
    if (!WebUrlPolicy::IsLoadable(url, host_ ? host_->PaymentServer() : std::string())) {
        Log(1, "web view: refused to load an address that is not a payment page");
        return false;
    }
    webkit_web_view_load_uri(view_, url.c_str());
    return true;
}

void GtkWebKitView::GoBack() {
    if (view_ && webkit_web_view_can_go_back(view_)) webkit_web_view_go_back(view_);
}

void GtkWebKitView::Stop() {
    if (view_) webkit_web_view_stop_loading(view_);
}

// The data manager belongs to the host, so this clears the data for every view sharing it. A time
// span of 0 means data of any age, and with no callback the clearing finishes in the background
// unreported.
void GtkWebKitView::ClearCache() {
    if (!host_) return;
    // Everything a page left: cookies, caches, storage.
    webkit_website_data_manager_clear(host_->data(), WEBKIT_WEBSITE_DATA_ALL, 0, nullptr, nullptr,
                                      nullptr);
}

void GtkWebKitView::Show() {
    if (!window_) return;
    visible_ = true;
    gtk_widget_show(window_);
    // Also raises a window that is already showing, which gtk_widget_show alone would not do.
    gtk_window_present(GTK_WINDOW(window_));
}

void GtkWebKitView::Hide() {
    if (!window_) return;
    visible_ = false;
    gtk_widget_hide(window_);
}

std::string GtkWebKitView::CurrentUrl() const {
    return view_ ? ViewText(webkit_web_view_get_uri(view_)) : std::string();
}

// Takes the same path as EvaluateJavaScript; only the prefix of the identifier in the result
// differs.
void GtkWebKitView::AddJavaScript(const std::string& script, ScriptDone done) {
    RunScript("add", script, std::move(done));
}

void GtkWebKitView::EvaluateJavaScript(const std::string& script, ScriptDone done) {
    RunScript("eval", script, std::move(done));
}

// Both kinds share one counter, so a first "add" script is named "add-1" and an "eval" after it
// "eval-2". The heap-allocated Pending passes to OnScriptDone, which frees it. It carries a weak
// reference to alive_ and no pointer to this object, because the answer may come after the view is
// gone.
void GtkWebKitView::RunScript(const std::string& kind, const std::string& script, ScriptDone done) {
    if (!view_) return;
    auto* pending =
        new Pending{alive_, std::move(done), kind + "-" + std::to_string(++nextScript_)};
    // The page's own world: what the script defines is there for the page and later scripts.
    webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()),
                                        nullptr, nullptr, nullptr, OnScriptDone, pending);
}

void GtkWebKitView::OnScriptDone(GObject* view, GAsyncResult* result, gpointer data) {
    // Takes back ownership of what RunScript allocated, so it is freed on every way out.
    std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
    GError* error = nullptr;
    JSCValue* value =
        webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
    // Starts as a success with empty data; a script that ends in undefined or null leaves it that
    // way.
    WebScriptResult out{"0", pending->identifier, ""};
    if (!value) {
        // A missing or zero error code is reported as "1", since "0" would read as success.
        out.resultCode = std::to_string(error && error->code != 0 ? error->code : 1);
        out.data = error ? ViewText(error->message) : "the script failed";
    } else if (jsc_value_is_string(value)) {
        // A string is passed on as it is, without the quotes JSON would add: "abc" arrives as abc,
        // whereas an object arrives as {"a":1}.
        gchar* s = jsc_value_to_string(value);
        out.data = ViewText(s);
        g_free(s);
    } else if (!jsc_value_is_undefined(value) && !jsc_value_is_null(value)) {
        // Values with no JSON form, such as a function, give null here and fall back to their
        // plain string form.
        gchar* s = jsc_value_to_json(value, 0);
        if (!s) s = jsc_value_to_string(value);
        out.data = ViewText(s);
        g_free(s);
    }
    if (error) g_error_free(error);
    if (value) g_object_unref(value);
    // The lock fails once the view object is freed, and the flag is false once Destroy has run. In
    // both cases the callback is skipped, as its receiver may be gone too.
    auto alive = pending->alive.lock();
    if (alive && *alive && pending->done) pending->done(out);
}

// With no closeRequested handler the answer is yes. Closing only hides the window; the page and
// this object stay until Destroy.
bool GtkWebKitView::AskClose() {
    const bool allow = !events_.closeRequested || events_.closeRequested();
    if (allow) Hide();
    return allow;
}

// Applies the new area against the last known game window. Before the first FollowWindow there is
// none, so the area is just stored for that call to use.
void GtkWebKitView::SetPictureArea(const PictureArea& area) {
    if (area == picture_) return;
    picture_ = area;
    if (windowArea_.valid) FollowWindow(windowArea_);
}

void GtkWebKitView::FollowWindow(const ScreenArea& area) {
    // An unusable area is dropped before anything is stored, so the last good placement stays in
    // force.
    if (!window_ || !area.valid || area.width <= 0 || area.height <= 0) return;
    windowArea_ = area;
    // Done only when the window id changes, so repeated calls with the same id skip the X11 work.
    // An id of 0 names no window.
    if (area.x11Window != transientFor_ && area.x11Window != 0) {
        // Tied to the game's window, a window manager keeps the page above it.
        GdkDisplay* display = gtk_widget_get_display(window_);
        if (GDK_IS_X11_DISPLAY(display)) {
            // Returns a new reference, or null if that X11 window no longer exists; the reference
            // is released once the hint is set.
            GdkWindow* parent = gdk_x11_window_foreign_new_for_display(display, area.x11Window);
            GdkWindow* own = gtk_widget_get_window(window_);
            if (parent && own) gdk_window_set_transient_for(own, parent);
            if (parent) g_object_unref(parent);
        }
        transientFor_ = area.x11Window;
    }
    // Over the page's part of the game's picture only: the game's toolbar stays usable.
    const ScreenArea target = WebViewPlacement::OnScreen(area, picture_);
    if (target.width <= 0 || target.height <= 0) return;
    // Nothing is sent to the window manager while the target rectangle is unchanged. The zoom can
    // be skipped as well, since it depends only on the width.
    if (placed_.valid && placed_.x == target.x && placed_.y == target.y &&
        placed_.width == target.width && placed_.height == target.height) {
        return;
    }
    gtk_window_move(GTK_WINDOW(window_), target.x, target.y);
    gtk_window_resize(GTK_WINDOW(window_), target.width, target.height);
    placed_ = target;
    // Laid out as on a phone: a page about as wide as a phone's screen in CSS
    // pixels, scaled up to the window, not a desktop page in small print.
    if (view_) {
        // A target 824 pixels wide gives 824 / 412 = 2.0. One of 300 would give about 0.73 and is
        // held at 1.0, and one of 2000 would give about 4.85 and is held at 4.0.
        const double zoom =
            std::clamp(static_cast<double>(target.width) / kPhoneCssWidth, 1.0, 4.0);
        webkit_web_view_set_zoom_level(view_, zoom);
    }
}

void GtkWebKitView::RefuseDownload(const std::string& url) {
    Log(1, "web view: a download was refused");
    if (events_.downloadRefused) events_.downloadRefused(url);
}

void GtkWebKitView::OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
    auto* me = static_cast<GtkWebKitView*>(self);
    const std::string url = ViewText(webkit_web_view_get_uri(view));
    if (event == WEBKIT_LOAD_STARTED) {
        // Passing the stored wish back in shows the spinner now that a load is running, or keeps
        // it hidden.
        me->SetLoadingSpinner(me->spinnerOn_);
        if (me->events_.pageStarted) me->events_.pageStarted(url);
    } else if (event == WEBKIT_LOAD_FINISHED) {
        // Hidden directly and not through SetLoadingSpinner(false), which would also clear
        // spinnerOn_ and leave the next load without a spinner.
        if (me->spinner_) {
            gtk_spinner_stop(GTK_SPINNER(me->spinner_));
            gtk_widget_hide(me->spinner_);
        }
        // Stays 0 when there is no main resource or it has no response, so a listener must not
        // expect an HTTP status every time.
        int status = 0;
        if (WebKitWebResource* main = webkit_web_view_get_main_resource(view)) {
            if (WebKitURIResponse* response = webkit_web_resource_get_response(main)) {
                status = static_cast<int>(webkit_uri_response_get_status_code(response));
            }
        }
        if (me->events_.pageFinished) me->events_.pageFinished(status, url);
    }
}

// WebKit still emits the finished event after a failure, so a listener gets pageError and then
// pageFinished for the same load.
gboolean GtkWebKitView::OnLoadFailed(WebKitWebView* /*view*/, WebKitLoadEvent /*event*/,
                                     gchar* /*uri*/, GError* error, gpointer self) {
    auto* me = static_cast<GtkWebKitView*>(self);
    if (me->events_.pageError) {
        me->events_.pageError(error ? error->code : 0, error ? ViewText(error->message) : "");
    }
    // FALSE lets WebKit go on to its default handling of the error.
    return FALSE;
}

void GtkWebKitView::OnProgress(GObject* view, GParamSpec* /*property*/, gpointer self) {
    auto* me = static_cast<GtkWebKitView*>(self);
    if (me->events_.loadProgress) {
        me->events_.loadProgress(
            static_cast<float>(webkit_web_view_get_estimated_load_progress(WEBKIT_WEB_VIEW(view))));
    }
}

// Returning TRUE means the decision was made here; FALSE leaves it to WebKit's default. Responses
// are judged by their MIME type, navigations and new windows by their address.
gboolean GtkWebKitView::OnDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                       WebKitPolicyDecisionType type, gpointer self) {
    auto* me = static_cast<GtkWebKitView*>(self);
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
        auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
        if (webkit_response_policy_decision_is_mime_type_supported(response)) return FALSE;
        WebKitURIRequest* request = webkit_response_policy_decision_get_request(response);
        // A type the engine cannot display is dropped, and the game hears of it through
        // downloadRefused.
        webkit_policy_decision_ignore(decision);
        me->RefuseDownload(ViewText(webkit_uri_request_get_uri(request)));
        return TRUE;
    }
    // The two remaining decision types, navigation and new window, both carry a navigation
    // decision, so this cast holds for either.
    auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(navigation);
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const std::string url = ViewText(webkit_uri_request_get_uri(request));
    // The page, its frames and any window it tries to open stay on payment pages;
    // an empty frame is harmless.
    const std::string server = me->host_ ? me->host_->PaymentServer() : std::string();
    // The two about: addresses are compared whole; any other address has to pass IsLoadable.
    if (!WebUrlPolicy::IsLoadable(url, server) && url != "about:blank" && url != "about:srcdoc") {
        webkit_policy_decision_ignore(decision);
        me->Log(1, "web view: refused a navigation to an address that is not a payment page");
        return TRUE;
    }
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        // One view: a link meant for a new window opens here.
        webkit_policy_decision_ignore(decision);
        // This load comes back through this handler as an ordinary navigation, so the address is
        // checked again on the way.
        webkit_web_view_load_uri(view, url.c_str());
        return TRUE;
    }
    return FALSE;
}

GtkWidget* GtkWebKitView::OnCreate(WebKitWebView* /*view*/, WebKitNavigationAction* /*action*/,
                                   gpointer /*self*/) {
    // Null tells WebKit that no new web view is provided, so a page's request for a window opens
    // none.
    return nullptr;
}

void GtkWebKitView::OnPageClose(WebKitWebView* /*view*/, gpointer self) {
    // The page's own request to close goes through the same question to the game as the window
    // manager's.
    static_cast<GtkWebKitView*>(self)->AskClose();
}

gboolean GtkWebKitView::OnWindowDelete(GtkWidget* /*window*/, GdkEvent* /*event*/, gpointer self) {
    static_cast<GtkWebKitView*>(self)->AskClose();
    return TRUE;  // the window stays for the game to destroy
}

}  // namespace platform
