#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/engine/Log.h"
#include "base/platform/webview/ScriptedWebHost.h"
#include "base/platform/webview/ScriptedWebView.h"

namespace {

using platform::ScriptedWebHost;
using platform::ScriptedWebRules;
using platform::ScriptedWebView;
using platform::WebScriptResult;

// A view whose every event and completion lands in one log, with a pump marker
// between frames.
struct Page {
    // The handlers capture this, so a Page must stay at one address once built; scenarios
    // therefore take it by reference. The cast relies on the scripted host creating
    // ScriptedWebView objects.
    explicit Page(ScriptedWebRules rules = {}) : host(std::move(rules)) {
        owned = host.Create();
        view = static_cast<ScriptedWebView*>(owned.get());
        platform::WebViewEvents e;
        e.pageStarted = [this](const std::string& url) { log.push_back("started " + url); };
        e.pageFinished = [this](int status, const std::string& url) {
            log.push_back("finished " + std::to_string(status) + " " + url);
            // Runs inside the event, after the line is logged, so the work it starts is queued
            // from within a pump.
            if (onFinished) onFinished();
        };
        e.loadProgress = [this](float p) { log.push_back("progress " + std::to_string(int(p))); };
        e.closeRequested = [this] {
            log.push_back("close asked");
            return allowClose;
        };
        view->SetEvents(e);
    }
    // Empty data still leaves the separating space, as in "eval-3 0 ".
    platform::WebView::ScriptDone Note() {
        return [this](const WebScriptResult& r) {
            log.push_back(r.identifier + " " + r.resultCode + " " + r.data);
        };
    }
    void Pump(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            host.Pump();
            log.push_back("|");
        }
    }
    // Declared before the view it creates, so it is destroyed after that view.
    ScriptedWebHost host;
    std::unique_ptr<platform::WebView> owned;
    ScriptedWebView* view;
    std::vector<std::string> log;
    std::function<void()> onFinished;
    bool allowClose = true;
};

struct Scenario {
    const char* name;
    std::function<void(Page&)> run;
    std::vector<std::string> expected;
};

// An answer holds the text to find in the script, the result code, the data and an address to go
// to. Two answers match "click" so that the order of the list can be tested.
ScriptedWebRules PayRules() {
    ScriptedWebRules rules;
    rules.answers = {{"setTimeout", "1", "ReferenceError: all", ""},
                     {"click", "0", "true", "https://pay.example/return/paid"},
                     {"click", "0", "never used", "https://other.example/"}};
    return rules;
}

TEST(ScriptedWebView, EventsComeOnLaterFramesInABrowsersOrder) {
    const std::vector<Scenario> scenarios = {
        {"a load is reported on the next frame, started before finished",
         [](Page& p) {
             p.view->Load("https://pay.example/a");
             p.log.push_back("loaded");
             p.Pump(2);
         },
         {"loaded", "started https://pay.example/a", "progress 1",
          "finished 200 https://pay.example/a", "|", "|"}},
        {"a script added when the page finishes completes a frame later; a failed "
         "setTimeout falls back to all()",
         [](Page& p) {
             // Each step starts from the completion of the one before and so takes one more frame:
             // the load ends in frame 1, add-1 in 2, eval-2 in 3 and eval-3 in 4, hence four
             // pumps. Added and evaluated scripts share one counter. No rule matches "all();", so
             // it gets code 0 and no data.
             p.onFinished = [&p] {
                 p.view->AddJavaScript("function all(){}", [&p](const WebScriptResult& r) {
                     p.log.push_back(r.identifier + " " + r.resultCode);
                     p.view->EvaluateJavaScript(
                         "setTimeout(all,1000);", [&p](const WebScriptResult& t) {
                             p.log.push_back(t.identifier + " " + t.resultCode + " " + t.data);
                             if (t.resultCode != "0")
                                 p.view->EvaluateJavaScript("all();", p.Note());
                         });
                 });
             };
             p.view->Load("https://pay.example/a");
             p.Pump(4);
         },
         {"started https://pay.example/a", "progress 1", "finished 200 https://pay.example/a", "|",
          "add-1 0", "|", "eval-2 1 ReferenceError: all", "|", "eval-3 0 ", "|"}},
        {"the first matching answer gives the result, then the page moves",
         [](Page& p) {
             p.view->Load("https://pay.example/a");
             p.Pump();
             p.log.clear();
             // The script contains "click", so the first click answer applies: its result arrives
             // in the first frame, the move to its address in the second.
             p.view->EvaluateJavaScript("document.getElementById('pay').click()", p.Note());
             p.Pump(2);
         },
         {"eval-1 0 true", "|", "started https://pay.example/return/paid", "progress 1",
          "finished 200 https://pay.example/return/paid", "|"}},
        {"stop drops the load in flight; back returns with its events",
         [](Page& p) {
             p.view->Load("https://pay.example/a");
             p.Pump();
             p.view->Load("https://pay.example/b");
             p.Pump();
             p.log.clear();
             p.view->Load("https://pay.example/c");
             p.view->Stop();
             p.Pump();
             // Stopping c left b as the current page, so going back reaches a.
             p.view->GoBack();
             p.Pump();
         },
         {"|", "started https://pay.example/a", "progress 1", "finished 200 https://pay.example/a",
          "|"}},
        {"a destroyed view reports nothing more",
         [](Page& p) {
             p.view->Load("https://pay.example/a");
             p.view->EvaluateJavaScript("1", p.Note());
             // The load and the script are both still pending here, and neither may reach the log.
             // The page's owned pointer keeps the object alive, so Load can still be called on it
             // afterwards.
             p.view->Destroy();
             p.Pump();
             p.log.push_back(p.view->Load("https://pay.example/b") ? "loaded" : "refused");
         },
         {"|", "refused"}},
        {"a close the handler refuses keeps the view; one it allows hides it",
         [](Page& p) {
             p.allowClose = false;
             // The close handler is asked within this call, without a pump, so no frame bar
             // appears in the expected log.
             p.view->RequestClose();
             p.log.push_back(p.view->visible() ? "shown" : "hidden");
             p.allowClose = true;
             p.view->RequestClose();
             p.log.push_back(p.view->visible() ? "shown" : "hidden");
         },
         {"close asked", "shown", "close asked", "hidden"}},
    };
    for (const Scenario& s : scenarios) {
        // A fresh page for each scenario restarts the script identifiers at 1 and carries over no
        // history or handler.
        Page page(PayRules());
        s.run(page);
        EXPECT_EQ(page.log, s.expected) << s.name;
    }
}

TEST(ScriptedWebView, RulesAreReadFromJsonAndMistakesNamed) {
    std::string error;
    ScriptedWebRules rules = ScriptedWebRules::Parse(
        R"({"status": 201, "answers": [{"script_contains": "pay", "result": "ok",
            "code": "2", "go": "https://x.example/done"}]})",
        error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(rules.statusCode, 201);
    ASSERT_EQ(rules.answers.size(), 1u);
    EXPECT_EQ(rules.answers[0].scriptContains, "pay");
    EXPECT_EQ(rules.answers[0].data, "ok");
    EXPECT_EQ(rules.answers[0].resultCode, "2");
    EXPECT_EQ(rules.answers[0].goTo, "https://x.example/done");

    // 4294967496 is 2^32 + 200, which would pass for 200 if it were cut to 32 bits before the
    // range check. Unknown fields are errors too, so a misspelt key is reported.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"[]", "expected a JSON object"},
        {"{", "expected a JSON object"},
        {R"({"status": "200"})", "\"status\" is not a whole number"},
        {R"({"status": 4294967496})", "\"status\" is not an HTTP status (100 to 599)"},
        {R"({"status": -1})", "\"status\" is not an HTTP status (100 to 599)"},
        {R"({"status": 600})", "\"status\" is not an HTTP status (100 to 599)"},
        {R"({"answers": {}})", "\"answers\" is not a list"},
        {R"({"answers": [1]})", "an answer is not an object"},
        {R"({"answers": [{"go": 3}]})", "\"go\" is not a text"},
        {R"({"answers": [{"then": "x"}]})", "unknown answer field \"then\""},
        {R"({"pages": []})", "unknown field \"pages\""},
    };
    for (const auto& [text, why] : bad) {
        ScriptedWebRules r = ScriptedWebRules::Parse(text, error);
        EXPECT_EQ(error, why) << text;
        // A rejected text must leave no half-read answers behind.
        EXPECT_TRUE(r.answers.empty()) << text;
    }
}

TEST(ScriptedWebView, RefusalsAreLogged) {
    engine::LogCapture capture;
    Page page(PayRules());
    EXPECT_FALSE(page.view->Load("file:///etc/passwd"));
    EXPECT_TRUE(capture.Contains("refused to load an address that is not a payment page"));
}

}  // namespace
