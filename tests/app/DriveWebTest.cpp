// The drive runner's web steps on a scripted page opened as the game opens one:
// evaluations get the page's answers and move its address.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/drive/DriveRunner.h"
#include "app/drive/DriveScript.h"
#include "base/engine/GameObject.h"
#include "base/engine/headless/EngineDriver.h"
#include "base/platform/Services.h"
#include "base/platform/webview/ScriptedWebHost.h"
#include "base/platform/webview/WebViewObject.h"
#include "base/platform/webview/WebViews.h"
#include "support/ScopedWebViews.h"

namespace pipfold::test {
namespace {

using Json = nlohmann::json;

// Joins scripted web pages, a headless engine and a drive runner. The constructor makes the object
// a web view is created from; the test opens a view on it and drives that view through Run. The
// page keeps its address from one Run call to the next, so the order of the scripts matters.
class DriveWebTest : public ::testing::Test {
  protected:
    static platform::ScriptedWebRules Rules() {
        platform::ScriptedWebRules rules;
        // A row gives a piece of the script, a status, the answer and the address to move to. The
        // script with click() answers true and lands on the paid page; the one naming 'broken'
        // reports 699 and leaves the page where it is.
        rules.answers = {
            {"click", "0", "true", "https://pay.example/checkout/return/paid?order_no=A1"},
            {"broken", "699", "ReferenceError: broken", ""},
        };
        return rules;
    }
    DriveWebTest() {
        driver.engine().RegisterResource("PageArea",
                                         [] { return engine::GameObject::Create("PageArea"); });
        templateObject = driver.engine().InstantiateResource("PageArea", nullptr);
        driver.Step();
    }
    // A parse error is recorded without stopping, since gtest's ASSERT macros cannot be used in a
    // function that returns a value. Each line of output must be one JSON object; parse throws on
    // anything else, which fails the test.
    std::vector<Json> Run(const std::string& script) {
        app::DriveScript s = app::ParseDriveScript(script);
        EXPECT_EQ(s.error, "") << script;
        std::ostringstream out;
        runner.Run(s.steps, out);
        std::vector<Json> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
        return lines;
    }

    // Declared first, so it is built before the engine and the runner and destroyed after them.
    ScopedWebViews pages{Rules()};
    engine::EngineDriver driver;
    app::DriveRunner runner{driver, [](const std::string&, std::string&) { return false; }};
    engine::GameObject* templateObject = nullptr;
};

TEST_F(DriveWebTest, EvalAnswersFromThePageAndMovesItsAddress) {
    platform::WebViewObject* web = platform::WebViewObject::CreateFromTemplate(templateObject);
    ASSERT_NE(web, nullptr);
    ASSERT_TRUE(web->Load("https://pay.example/checkout/A1"));
    std::vector<Json> lines = Run(R"([
        {"web": {"until_url_contains": "/checkout/A1", "timeout": 1}},
        {"web": {"until_url_contains": "/return/paid", "timeout": 0.5}}
    ])");
    // Both steps ran, the second until its half second was up, and a closing line follows: 2 + 1 =
    // 3.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["ok"], true);
    EXPECT_EQ(lines[1]["ok"], false) << "the page moved before anything was pressed";

    // A script that throws fails its own step; the run stops there.
    lines = Run(R"steps([
        {"web": {"eval": "document.getElementById('broken').x"}},
        {"web": {"eval": "document.getElementById('pay').click()"}}
    ])steps");
    // The failed step and the closing line make 2. The click after it never ran, so the page is
    // still at its first address for the next script.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["ok"], false);
    EXPECT_EQ(lines[0]["result"], "error 699: ReferenceError: broken");
    EXPECT_EQ(lines[0]["reason"], "the page's script failed: error 699: ReferenceError: broken");

    lines = Run(R"steps([
        {"web": {"eval": "document.getElementById('pay').click()"}},
        {"web": {"until_url_contains": "/return/paid", "timeout": 1}}
    ])steps");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["result"], "true");
    EXPECT_EQ(lines[1]["ok"], true);
    EXPECT_EQ(lines[1]["url"], "https://pay.example/checkout/return/paid?order_no=A1");

    // This was the only view opened, so the next step finds no page to run its script in.
    web->Destroy();
    lines = Run(R"([{"web": {"eval": "1"}}])");
    EXPECT_EQ(lines[0]["reason"], "no web view is open");
}

}  // namespace
}  // namespace pipfold::test
