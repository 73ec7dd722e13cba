/*
 * Holds the one current host in a static state that starts with a scripted page. SetHost puts a
 * host in at once, while SetOpener empties the slot until Host() first needs it. Both clear the
 * open page and the last failure.
 */
#include "base/platform/webview/WebViews.h"

#include "base/engine/Log.h"
#include "base/platform/Services.h"
#include "base/platform/webview/ScriptedWebHost.h"

namespace platform {

namespace {

struct State {
    std::shared_ptr<WebViewHost> host = std::make_shared<ScriptedWebHost>();
    WebViews::Opener opener;
    WebViewFailure failure;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

WebViewHost* WebViews::Host() {
    State& s = Current();
    if (!s.host && s.opener) {
        // Taken out of the state before it runs, so an opener is tried once: after a failure,
        // later calls return null until a new host or opener is set.
        WebViews::Opener opener = std::move(s.opener);
        s.opener = nullptr;
        WebViewFailure failure;
        s.host = opener(failure);
        if (!s.host) {
            // Keeps WhyUnavailable() from being empty after a failed start.
            if (failure.detail.empty()) failure.detail = "the browser did not start";
            s.failure = std::move(failure);
            engine::Log::Warning("web view: " + s.failure.detail);
        }
    }
    return s.host.get();
}

const std::string& WebViews::WhyUnavailable() {
    return Current().failure.detail;
}

WebViewUnavailable WebViews::UnavailableReason() {
    return Current().failure.reason;
}

void WebViews::SetHost(std::shared_ptr<WebViewHost> host) {
    State& s = Current();
    // The old host goes first: a browser closes its windows with it, and the
    // page it showed is open no more.
    s.host.reset();
    Services::SetOpenWebPage(nullptr);
    s.host = host ? std::move(host) : std::make_shared<ScriptedWebHost>();
    s.opener = nullptr;
    s.failure = {};
}

void WebViews::SetOpener(Opener opener) {
    State& s = Current();
    s.host.reset();
    Services::SetOpenWebPage(nullptr);
    s.opener = std::move(opener);
    s.failure = {};
}

void WebViews::PumpOpened() {
    // Reads the slot directly, since Host() would run a waiting opener.
    if (auto& host = Current().host) host->Pump();
}

}  // namespace platform
