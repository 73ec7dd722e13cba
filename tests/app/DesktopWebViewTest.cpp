// The game's own wiring of the desktop browser: a real SDL window under a
// private X server, the page over it, pumped by the engine's frames.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "XvfbDisplay.h"
#include "app/webview/DesktopWebView.h"
#include "base/engine/GameObject.h"
#include "base/engine/headless/EngineDriver.h"
#include "base/engine/sdl/SdlBackend.h"
#include "base/engine/sdl/SdlWindowArea.h"
#include "base/platform/Services.h"
#include "base/platform/webview/WebViewObject.h"
#include "base/platform/webview/WebViews.h"
#include "platform/LoopbackServer.h"

namespace {

TEST(DesktopWebView, ThePageSitsOverTheGameWindowAndClosesWithIt) {
    // The page needs a real display to be placed on, so a machine where no X server can start
    // skips the test instead of failing it.
    const pipfold::test::XvfbDisplay& display = pipfold::test::XvfbDisplay::ForThisProgram();
    if (!display.running()) GTEST_SKIP() << "no X server could start: " << display.problem();
    pipfold::test::LoopbackServer site;
    site.server().Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<title>pay</title><p>pay here</p>", "text/html");
    });
    site.Start();
    // The page is the configured server's, as the sandbox's pages are.
    platform::Services::SetNetworkSettings([&site]() -> std::optional<platform::NetSettings> {
        platform::NetSettings settings;
        // The provider holds site by reference and asks for its address on each call, so it must
        // be taken out again before site goes out of scope.
        settings.payCenterUrl = site.Url("");
        return settings;
    });

    std::string error;
    auto backend = engine::SdlBackend::Create(error);
    ASSERT_TRUE(backend) << error;
    // Taken before the move into the options: moving the pointer leaves the backend at the same
    // address, so window stays usable for as long as the driver lives.
    engine::SdlBackend& window = *backend;
    engine::EngineDriver::Options options;
    options.backend = std::move(backend);
    options.tempPrefix = "pipfold-webview-";
    engine::EngineDriver driver(std::move(options));
    pipfold::app::DesktopWebView::Use(window, PIPFOLD_WEBKIT_MODULE);
    driver.engine().RegisterResource("PageArea",
                                     [] { return engine::GameObject::Create("PageArea"); });
    engine::GameObject* pageArea = driver.engine().InstantiateResource("PageArea", nullptr);
    driver.Step();

    platform::WebViewObject* web = platform::WebViewObject::CreateFromTemplate(pageArea);
    ASSERT_NE(web, nullptr) << platform::WebViews::WhyUnavailable();
    int finished = 0;
    platform::WebViewEvents events;
    events.pageFinished = [&finished](int, const std::string&) { ++finished; };
    web->SetEvents(events);
    ASSERT_TRUE(web->Load(site.Url("/")));
    // The page can only report back while frames run, so the wait steps the engine; the limit
    // turns a page that never finishes into a failure instead of a hang.
    ASSERT_TRUE(driver.StepUntil([&] { return finished > 0; }, 3000));
    ASSERT_NE(platform::Services::OpenWebPage(), nullptr);
    EXPECT_EQ(platform::Services::OpenWebPage()->CurrentUrl(), site.Url("/"));

    auto area = engine::SdlWindowArea(window);
    ASSERT_TRUE(area);
    EXPECT_NE(area->x11Window, 0u);
    // Over the window, laid out a phone's width across (CSS pixels) and scaled up to it.
    const int cssHeight = static_cast<int>(area->height * 412.0 / area->width);
    // The same order as the script's answer below: x, y, width, height. The height keeps the
    // window's shape at 412 across, with the fraction cut off; a 1080 by 1920 window would give
    // 1920 * 412 / 1080 = 732.
    const std::string expected = std::to_string(area->x) + "," + std::to_string(area->y) + ",412," +
                                 std::to_string(cssHeight);
    std::string seen;
    // The page may not have its final place and size at once, so it is asked again until they
    // match. The answer comes through a callback, which the inner wait steps frames for; an
    // attempt without an answer leaves seen empty, which can't equal expected, and the next one
    // asks afresh. The last answer stays in seen for the failure message.
    ASSERT_TRUE(driver.StepUntil(
        [&] {
            std::optional<std::string> result;
            web->EvaluateJavaScript(
                "[screenX, screenY, innerWidth, innerHeight].join(',')",
                [&result](const platform::WebScriptResult& r) { result = r.data; });
            driver.StepUntil([&] { return result.has_value(); }, 600);
            seen = result.value_or("");
            return seen == expected;
        },
        60))
        << "page at " << seen << ", window at " << expected;

    // Undone while the window and the driver still exist. The object in web outlives its page, so
    // it is still asked for its address and must give an empty one.
    pipfold::app::DesktopWebView::Undo();
    EXPECT_EQ(platform::Services::OpenWebPage(), nullptr);
    EXPECT_EQ(web->CurrentUrl(), "");
    platform::Services::SetNetworkSettings(nullptr);
}

}  // namespace
