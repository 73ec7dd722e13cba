/*
 * Plays the part of a browser without one: pages "load" and scripts "return" according to rules
 * read from JSON. Views do not fire page or script callbacks directly but queue them on the host,
 * and nothing arrives until Pump runs. Queued events carry a weak flag that tells whether they
 * still matter: loadAlive_ for page loads, alive_ for script results. A second flag, owned by the
 * host, lets a view outlive it, since host() then returns null.
 */
#include "platform/webview/ScriptedWebView.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/Log.h"
#include "platform/webview/WebUrlPolicy.h"

namespace platform {

using Json = nlohmann::json;

ScriptedWebRules ScriptedWebRules::Parse(const std::string& json, std::string& error) {
    ScriptedWebRules rules;
    // With exceptions off, broken JSON comes back as a discarded value, which the check below
    // catches.
    Json doc = Json::parse(json, nullptr, false);
    auto fail = [&](const std::string& why) {
        error = why;
        // Returns empty rules rather than the half-filled ones, so a bad file has no partial
        // effect. The caller tells failure by the error text, which success clears.
        return ScriptedWebRules{};
    };
    if (doc.is_discarded() || !doc.is_object()) return fail("expected a JSON object");
    for (auto& [key, value] : doc.items()) {
        if (key == "status") {
            if (!value.is_number_integer()) return fail("\"status\" is not a whole number");
            rules.statusCode = value.get<int>();
        } else if (key == "answers") {
            if (!value.is_array()) return fail("\"answers\" is not a list");
            for (const Json& a : value) {
                if (!a.is_object()) return fail("an answer is not an object");
                Answer answer;
                for (auto& [field, v] : a.items()) {
                    if (!v.is_string()) return fail("\"" + field + "\" is not a text");
                    const auto& text = v.get_ref<const std::string&>();
                    if (field == "script_contains") {
                        answer.scriptContains = text;
                    } else if (field == "result") {
                        answer.data = text;
                    } else if (field == "code") {
                        answer.resultCode = text;
                    } else if (field == "go") {
                        answer.goTo = text;
                    } else {
                        return fail("unknown answer field \"" + field + "\"");
                    }
                }
                rules.answers.push_back(std::move(answer));
            }
        } else {
            return fail("unknown field \"" + key + "\"");
        }
    }
    error.clear();
    return rules;
}

ScriptedWebHost::ScriptedWebHost(ScriptedWebRules rules) : rules_(std::move(rules)) {}

ScriptedWebHost::~ScriptedWebHost() {
    *hostAlive_ = false;
}

std::unique_ptr<WebView> ScriptedWebHost::Create() {
    auto view = std::unique_ptr<ScriptedWebView>(new ScriptedWebView(this, hostAlive_));
    // The host keeps a plain pointer and does not own the view; the view's destructor removes it
    // through Forget.
    views_.push_back(view.get());
    return view;
}

void ScriptedWebHost::Pump() {
    std::deque<Pending> now;
    // Takes the current batch out first, so events queued while it runs wait for the next Pump. A
    // script answer with a goTo therefore starts its page one Pump later.
    now.swap(queue_);
    for (Pending& p : now) {
        auto alive = p.alive.lock();
        // Checked just before each call, so an event earlier in the batch can still cancel later
        // ones by stopping or destroying the view.
        if (alive && *alive) p.event();
    }
}

std::vector<ScriptedWebView*> ScriptedWebHost::views() const {
    return views_;
}

void ScriptedWebHost::Queue(const std::shared_ptr<bool>& alive, std::function<void()> event) {
    queue_.push_back({alive, std::move(event)});
}

void ScriptedWebHost::Forget(ScriptedWebView* view) {
    views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
}

ScriptedWebView::ScriptedWebView(ScriptedWebHost* host, std::weak_ptr<bool> hostAlive)
    : host_(host), hostAlive_(std::move(hostAlive)) {}

ScriptedWebView::~ScriptedWebView() {
    *alive_ = false;
    *loadAlive_ = false;
    if (ScriptedWebHost* h = host()) h->Forget(this);
}

ScriptedWebHost* ScriptedWebView::host() {
    auto alive = hostAlive_.lock();
    return alive && *alive ? host_ : nullptr;
}

bool ScriptedWebView::Load(const std::string& url) {
    if (destroyed_) return false;
    if (!WebUrlPolicy::IsLoadable(url)) {
        engine::Log::Warning("web view: refused to load an address that is not http or https");
        return false;
    }
    Navigate(url, true);
    return true;
}

void ScriptedWebView::Navigate(const std::string& url, bool intoHistory) {
    ScriptedWebHost* h = host();
    if (!h) return;
    const int status = h->rules().statusCode;
    // Ties all three events to the present load flag, so one Stop drops whichever have not run
    // yet.
    std::shared_ptr<bool> load = loadAlive_;
    h->Queue(load, [this, url, intoHistory] {
        // The history grows when the page starts, not when the load is asked for, so a load
        // stopped before that leaves no entry.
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
    if (destroyed_ || history_.size() < 2) return;
    // With A and B in the history, B is dropped and A loads again without being added, leaving
    // just A. That is why two entries are needed.
    history_.pop_back();
    Navigate(history_.back(), false);
}

void ScriptedWebView::Stop() {
    *loadAlive_ = false;
    // The old flag stays false for events already queued, and later loads need a new one to run.
    // Script results are not affected.
    loadAlive_ = std::make_shared<bool>(true);
}

void ScriptedWebView::Destroy() {
    destroyed_ = true;
    visible_ = false;
    *alive_ = false;
    *loadAlive_ = false;
    // Releases the handlers along with whatever they captured. The object itself remains, and
    // later loads and scripts are ignored.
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
    // In this case done is dropped without being called.
    if (destroyed_ || !h) return;
    scripts_.push_back(script);
    // Used as it stands when no rule matches: code "0", empty data and an id such as "eval-1". The
    // counter is shared by both kinds of script.
    WebScriptResult result{"0", kind + "-" + std::to_string(++nextScript_), ""};
    std::string goTo;
    for (const auto& a : h->rules().answers) {
        // The first matching answer wins. An empty scriptContains matches any script, so such an
        // answer hides those after it.
        if (script.find(a.scriptContains) == std::string::npos) continue;
        result.resultCode = a.resultCode;
        result.data = a.data;
        goTo = a.goTo;
        break;
    }
    h->Queue(alive_, [this, result, goTo, done = std::move(done)] {
        if (done) done(result);
        // The callback may have destroyed the view, so the flag is read again after it.
        if (goTo.empty() || destroyed_) return;
        // A page that tries to leave for another scheme stays where it is.
        if (!WebUrlPolicy::IsLoadable(goTo)) {
            engine::Log::Warning(
                "web view: refused a navigation to an address that is not "
                "http or https");
            return;
        }
        Navigate(goTo, true);
    });
}

void ScriptedWebView::RequestClose() {
    if (destroyed_) return;
    // Without a handler the view closes; a handler that returns false keeps it visible. Closing
    // just hides the view, and Destroy remains a separate step.
    if (!events_.closeRequested || events_.closeRequested()) visible_ = false;
}

}  // namespace platform
