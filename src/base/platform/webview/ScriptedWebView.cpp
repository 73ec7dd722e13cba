/*
 * Plays a browser page without a browser: a load is only a run of queued callbacks, and a script
 * is answered from the host's rules by matching its text. Navigate queues its page events under
 * loadAlive_, and RunScript queues its answer under alive_, so Stop drops a load but leaves script
 * answers pending, while Destroy ends both. An accepted script answer can itself start a
 * navigation.
 */
#include "base/platform/webview/ScriptedWebView.h"

#include "base/engine/Log.h"
#include "base/platform/Services.h"
#include "base/platform/webview/ScriptedWebHost.h"
#include "base/platform/webview/WebUrlPolicy.h"

namespace platform {

ScriptedWebView::ScriptedWebView(ScriptedWebHost* host, std::weak_ptr<bool> hostAlive)
    : host_(host), hostAlive_(std::move(hostAlive)) {}

ScriptedWebView::~ScriptedWebView() {
    *alive_ = false;
    *loadAlive_ = false;
    if (ScriptedWebHost* h = host()) h->Forget(this);
}

// host_ is a raw pointer, so it is given out only while the host's own flag exists and is true.
// Callers must expect null.
ScriptedWebHost* ScriptedWebView::host() {
    auto alive = hostAlive_.lock();
    return alive && *alive ? host_ : nullptr;
}

namespace {

std::string PaymentServer() {
    auto settings = Services::NetworkSettings();
    return settings ? settings->payCenterUrl : std::string();
}

}  // namespace

bool ScriptedWebView::Load(const std::string& url) {
    if (destroyed_) return false;
    if (!WebUrlPolicy::IsLoadable(url, PaymentServer())) {
        engine::Log::Warning("web view: refused to load an address that is not a payment page");
        return false;
    }
    Navigate(url, true);
    return true;
}

void ScriptedWebView::Navigate(const std::string& url, bool intoHistory) {
    ScriptedWebHost* h = host();
    if (!h) return;
    // Read now, so the load finishes with the status in force when it began.
    const int status = h->rules().statusCode;
    std::shared_ptr<bool> load = loadAlive_;
    h->Queue(load, [this, url, intoHistory] {
        // History and address change on delivery, not on the call, so a stopped load leaves
        // CurrentUrl as it was.
        if (intoHistory) history_.push_back(url);
        url_ = url;
        if (events_.pageStarted) events_.pageStarted(url);
    });
    h->Queue(load, [this] {
        if (events_.loadProgress) events_.loadProgress(1.0f);
    });
    h->Queue(load, [this, url, status] {
        if (events_.pageFinished) events_.pageFinished(status, url);
    });
}

void ScriptedWebView::GoBack() {
    // The last entry is the current page, so going back needs two: from [A, B], B is popped and A
    // loaded without being added again.
    if (destroyed_ || history_.size() < 2) return;
    history_.pop_back();
    Navigate(history_.back(), false);
}

void ScriptedWebView::Stop() {
    *loadAlive_ = false;
    // A new flag lets later loads run, while queued events still hold the old one, now false.
    loadAlive_ = std::make_shared<bool>(true);
}

void ScriptedWebView::Destroy() {
    destroyed_ = true;
    visible_ = false;
    *alive_ = false;
    *loadAlive_ = false;
    events_ = {};
}

void ScriptedWebView::AddJavaScript(const std::string& script, ScriptDone done) {
    RunScript("add", script, std::move(done));
}

void ScriptedWebView::EvaluateJavaScript(const std::string& script, ScriptDone done) {
    RunScript("eval", script, std::move(done));
}

void ScriptedWebView::RunScript(const std::string& kind, const std::string& script,
                                ScriptDone done) {
    ScriptedWebHost* h = host();
    if (destroyed_ || !h) return;
    scripts_.push_back(script);
    WebScriptResult result{"0", kind + "-" + std::to_string(++nextScript_), ""};
    std::string goTo;
    // The first matching rule wins. Without a match the script succeeds with code "0" and empty
    // data.
    for (const auto& a : h->rules().answers) {
        if (script.find(a.scriptContains) == std::string::npos) continue;
        result.resultCode = a.resultCode;
        result.data = a.data;
        goTo = a.goTo;
        break;
    }
    h->Queue(alive_, [this, result, goTo, done = std::move(done)] {
        if (done) done(result);
        if (goTo.empty() || destroyed_) return;
        // A page that tries to leave for anything but a payment page stays where it is.
        if (!WebUrlPolicy::IsLoadable(goTo, PaymentServer())) {
            engine::Log::Warning(
                "web view: refused a navigation to an address that is not a payment page");
            return;
        }
        Navigate(goTo, true);
    });
}

void ScriptedWebView::RequestClose() {
    if (destroyed_) return;
    // Without a handler the close is allowed.
    if (!events_.closeRequested || events_.closeRequested()) visible_ = false;
}

}  // namespace platform
