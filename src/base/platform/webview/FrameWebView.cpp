/*
 * Drives one iframe laid over the canvas and turns what happens in it into the web view's
 * callbacks. The scripts keep an entry per view id, with the frame, its area and a list of events,
 * and the C++ side changes the frame through that id. Nothing calls back from the browser into
 * C++: Pump fetches the recorded events one by one and then delivers script results. Destroy
 * removes the entry, so the other methods test destroyed_ before they touch the frame.
 */
#include "base/platform/webview/FrameWebView.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

#include "base/engine/Log.h"
#include "base/platform/Services.h"
#include "base/platform/webview/FrameWebHost.h"
#include "base/platform/webview/WebUrlPolicy.h"

namespace platform {
namespace {

// clang-format off
EM_JS(void, pipfold_frame_create, (int id), {
    var frames = Module.pipfoldFrames || (Module.pipfoldFrames = {});
    var frame = document.createElement('iframe');
    frame.id = 'pipfold-frame-' + id;
    frame.setAttribute('referrerpolicy', 'no-referrer');
    frame.setAttribute('allow', 'payment');
    frame.style.cssText = 'position:absolute;border:0;margin:0;padding:0;z-index:2;' +
        'background:#fff;touch-action:auto';
    var entry = {frame: frame, area: null, events: []};
    frames[id] = entry;
    // Every page that ends loading in the frame, followed link and form post included.
    frame.addEventListener('load', function () {
        // A frame without an address can fire a load for its blank first page, which is not worth
        // reporting.
        if (frame.getAttribute('src') === null) return;
        var url = frame.src;
        // Reading the location of a page from another origin throws, and the address last assigned
        // to the frame is reported instead. A load event carries no HTTP status, so 200 is always
        // given.
        try { url = frame.contentWindow.location.href; } catch (e) {}
        entry.events.push(['finished', 200, url]);
    });
    entry.place = function () {
        // Maps the area from picture units, with y counted from the bottom, to page pixels counted
        // from the top. On an 800x600 canvas at 0,0 with a 400x300 picture, x 100, y 50, w 200, h
        // 100 gives left 200, top (300-50-100)/300*600 = 300, width 400 and height 200. Without an
        // area the frame covers the canvas.
        var canvas = Module['canvas'];
        var r = canvas.getBoundingClientRect();
        var a = entry.area;
        var left = r.left, top = r.top, width = r.width, height = r.height;
        if (a) {
            left = r.left + a.x / a.pw * r.width;
            top = r.top + (a.ph - a.y - a.h) / a.ph * r.height;
            width = a.w / a.pw * r.width;
            height = a.h / a.ph * r.height;
        }
        // The canvas rectangle is relative to the window, while an absolute position is relative
        // to the document, hence the scroll offsets.
        frame.style.left = Math.round(left + window.scrollX) + 'px';
        frame.style.top = Math.round(top + window.scrollY) + 'px';
        frame.style.width = Math.round(width) + 'px';
        frame.style.height = Math.round(height) + 'px';
    };
    window.addEventListener('resize', entry.place);
    entry.place();
    document.body.appendChild(frame);
});

// The 'started' event is recorded here because the frame itself has none. A link followed inside
// the page therefore reports only 'finished'.
EM_JS(void, pipfold_frame_load, (int id, const char* url), {
    var entry = Module.pipfoldFrames[id];
    var address = UTF8ToString(url);
    entry.events.push(['started', 0, address]);
    entry.frame.src = address;
});

// Placed again on showing, as the canvas may have moved without a window resize.
EM_JS(void, pipfold_frame_show, (int id, int shown), {
    var entry = Module.pipfoldFrames[id];
    entry.frame.style.display = shown ? 'block' : 'none';
    if (shown) entry.place();
});

EM_JS(void, pipfold_frame_background, (int id, const char* css), {
    Module.pipfoldFrames[id].frame.style.background = UTF8ToString(css);
});

// An area or picture with a side of zero or less clears the area, which also avoids dividing by
// zero in place().
EM_JS(void, pipfold_frame_area, (int id, double x, double y, double w, double h, double pw,
                                 double ph), {
    var entry = Module.pipfoldFrames[id];
    entry.area = w > 0 && h > 0 && pw > 0 && ph > 0 ? {x: x, y: y, w: w, h: h, pw: pw, ph: ph} : null;
    entry.place();
});

// The resize listener has to go too, or it would keep the removed frame and its entry alive.
EM_JS(void, pipfold_frame_destroy, (int id), {
    var entry = Module.pipfoldFrames[id];
    if (!entry) return;
    window.removeEventListener('resize', entry.place);
    entry.frame.remove();
    delete Module.pipfoldFrames[id];
});

// Goes back when `back` is set and stops loading otherwise. On a page of another origin the access
// throws and nothing happens.
EM_JS(void, pipfold_frame_navigate, (int id, int back), {
    var entry = Module.pipfoldFrames[id];
    try {
        if (back) entry.frame.contentWindow.history.back();
        else entry.frame.contentWindow.stop();
    } catch (e) {}
});

// Text for the caller to free: what the frame shows now.
EM_JS(char*, pipfold_frame_url, (int id), {
    var entry = Module.pipfoldFrames[id];
    var url = "";
    if (entry && entry.frame.getAttribute('src') !== null) {
        url = entry.frame.src;
        try { url = entry.frame.contentWindow.location.href; } catch (e) {}
    }
    var size = lengthBytesUTF8(url) + 1;
    var p = _malloc(size);
    stringToUTF8(url, p, size);
    return p;
});

// The next thing the frame reported, "kind\nstatus\nurl", or "" (for the caller to free).
EM_JS(char*, pipfold_frame_event, (int id), {
    var entry = Module.pipfoldFrames[id];
    var e = entry && entry.events.length ? entry.events.shift() : null;
    var text = e ? e.join('\n') : "";
    var size = lengthBytesUTF8(text) + 1;
    var p = _malloc(size);
    stringToUTF8(text, p, size);
    return p;
});

// Runs a script in the page's own scope: "code\nvalue" with code 0 for a
// value, 1 for a script that threw (the value is its message), 2 for a page
// the game may not reach. For the caller to free.
EM_JS(char*, pipfold_frame_eval, (int id, const char* script), {
    var code = '0', value = "";
    try {
        var w = Module.pipfoldFrames[id].frame.contentWindow;
        var r = w.eval(UTF8ToString(script));
        // Strings are passed as they are and other values as JSON. JSON.stringify gives undefined
        // for a function, which the next line turns into its text.
        value = r === undefined ? "" : typeof r === 'string' ? r : JSON.stringify(r);
        if (value === undefined) value = String(r);
    } catch (e) {
        // Tested by name, since an error thrown inside the frame belongs to the frame's own
        // classes and instanceof would miss it.
        code = (e && e.name === 'SecurityError') ? '2' : '1';
        value = String(e && e.message || e);
    }
    var text = code + '\n' + value;
    var size = lengthBytesUTF8(text) + 1;
    var p = _malloc(size);
    stringToUTF8(text, p, size);
    return p;
});
// clang-format on

std::string Take(char* raw) {
    // Copies the text and frees the block the script allocated, so each such result must pass
    // through here once.
    std::string text = raw ? raw : "";
    std::free(raw);
    return text;
}

std::string PaymentServer() {
    auto settings = Services::NetworkSettings();
    return settings ? settings->payCenterUrl : std::string();
}

}  // namespace

FrameWebView::FrameWebView(FrameWebHost* host, std::weak_ptr<bool> hostAlive, int id)
    : host_(host), hostAlive_(std::move(hostAlive)), id_(id) {
    pipfold_frame_create(id_);
}

// The view may outlive its host. The host clears the shared flag when it goes, and host_ may be
// used only while the flag exists and is true.
FrameWebView::~FrameWebView() {
    Destroy();
    auto alive = hostAlive_.lock();
    if (alive && *alive) host_->Forget(this);
}

void FrameWebView::SetBackgroundColor(engine::Color color) {
    if (destroyed_) return;
    char css[64];
    // Colour parts are scaled to 0-255 with the fraction cut, so 0.5 gives 127; alpha stays a
    // fraction.
    std::snprintf(css, sizeof css, "rgba(%d,%d,%d,%.3f)", static_cast<int>(color.r * 255),
                  static_cast<int>(color.g * 255), static_cast<int>(color.b * 255), color.a);
    pipfold_frame_background(id_, css);
}

// True means the address was passed to the frame, not that the page loaded; that comes later as a
// pageFinished event.
bool FrameWebView::Load(const std::string& url) {
    if (destroyed_) return false;
    if (!WebUrlPolicy::IsLoadable(url, PaymentServer())) {
        engine::Log::Warning("web view: refused to load an address that is not a payment page");
        return false;
    }
    pipfold_frame_load(id_, url.c_str());
    return true;
}

void FrameWebView::GoBack() {
    if (!destroyed_) pipfold_frame_navigate(id_, 1);
}

void FrameWebView::Stop() {
    if (!destroyed_) pipfold_frame_navigate(id_, 0);
}

void FrameWebView::Show() {
    if (destroyed_) return;
    visible_ = true;
    pipfold_frame_show(id_, 1);
}

void FrameWebView::Hide() {
    if (destroyed_) return;
    visible_ = false;
    pipfold_frame_show(id_, 0);
}

void FrameWebView::SetPictureArea(const PictureArea& area) {
    if (destroyed_) return;
    pipfold_frame_area(id_, area.x, area.y, area.width, area.height, area.pictureWidth,
                       area.pictureHeight);
}

// Drops the handlers and undelivered script results, so none of them is called afterwards. Further
// calls do nothing.
void FrameWebView::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    visible_ = false;
    events_ = {};
    results_.clear();
    pipfold_frame_destroy(id_);
}

std::string FrameWebView::CurrentUrl() const {
    // The frame is gone by now, so this is the address of the last event Pump handed on.
    if (destroyed_) return lastUrl_;
    return Take(pipfold_frame_url(id_));
}

void FrameWebView::AddJavaScript(const std::string& script, ScriptDone done) {
    Run("add", script, std::move(done));
}

void FrameWebView::EvaluateJavaScript(const std::string& script, ScriptDone done) {
    Run("eval", script, std::move(done));
}

// The script runs at once, and only its callback waits for Pump. Only the first line break
// separates, so "0\na\nb" gives code "0" and value "a\nb". Both kinds share one counter: "add-1"
// may be followed by "eval-2".
void FrameWebView::Run(const std::string& kind, const std::string& script, ScriptDone done) {
    if (destroyed_) return;
    const std::string text = Take(pipfold_frame_eval(id_, script.c_str()));
    const auto cut = text.find('\n');
    WebScriptResult result{text.substr(0, cut), kind + "-" + std::to_string(++nextScript_),
                           cut == std::string::npos ? "" : text.substr(cut + 1)};
    // Reported on the next pump, as the desktop's browser reports a result.
    results_.push_back({std::move(done), std::move(result)});
}

// Events go before script results. A handler may call Destroy, so destroyed_ is tested again
// before each step.
void FrameWebView::Pump() {
    for (;;) {
        if (destroyed_) return;
        const std::string event = Take(pipfold_frame_event(id_));
        if (event.empty()) break;
        // In "finished\n200\nURL" the breaks are at 8 and 12, so the kind is characters 0 to 7,
        // the status 9 to 11 and the URL starts at 13.
        const auto a = event.find('\n');
        const auto b = event.find('\n', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        const std::string kind = event.substr(0, a);
        const int status = std::atoi(event.substr(a + 1, b - a - 1).c_str());
        const std::string url = event.substr(b + 1);
        lastUrl_ = url;
        if (kind == "started" && events_.pageStarted) {
            events_.pageStarted(url);
        } else if (kind == "finished") {
            // The frame reports no partial progress, so the only value given is the full 1.0.
            if (events_.loadProgress) events_.loadProgress(1.0f);
            if (events_.pageFinished) events_.pageFinished(status, url);
        }
    }
    // Swapped out after the events, so a script run by an event handler is answered in this pump,
    // while one run by a result callback waits for the next.
    std::deque<Done> ready;
    ready.swap(results_);
    for (auto& d : ready) {
        if (destroyed_) return;
        if (d.done) d.done(d.result);
    }
}

}  // namespace platform
