/*
 * Checks how a web view object copied from an inactive template opens, hides, moves and closes a
 * page, with a scripted browser in place of a real one. The fixture builds a template under a
 * panel; the tests copy a template with CreateFromTemplate, then load pages or move the copy's
 * rectangle. Results are read from two sides: the page address that Services publishes and the
 * newest view of the scripted host. Some effects arrive only with driver.Step(), so its place
 * between the calls matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/engine/GameObject.h"
#include "base/engine/Object.h"
#include "base/engine/Transform.h"
#include "base/engine/headless/EngineDriver.h"
#include "base/engine/ui/Canvas.h"
#include "base/engine/ui/RectTransform.h"
#include "base/platform/Services.h"
#include "base/platform/webview/ScriptedWebHost.h"
#include "base/platform/webview/ScriptedWebView.h"
#include "base/platform/webview/WebViewObject.h"
#include "base/platform/webview/WebViews.h"
#include "support/ScopedWebViews.h"

namespace {

using engine::GameObject;
using platform::Services;
using platform::WebViewObject;

class WebViewObjectTest : public ::testing::Test {
  protected:
    WebViewObjectTest() {
        driver.engine().RegisterResource("PageArea", [] { return GameObject::Create("PageArea"); });
        panel = GameObject::Create("Panel");
        templateObject = driver.engine().InstantiateResource("PageArea", panel->transform());
        templateObject->SetActive(false);
        driver.Step();
    }
    // The pointer from Services is null while no page is open, so a fixed text stands for that
    // state and the tests compare plain strings.
    std::string OpenUrl() {
        return Services::OpenWebPage() ? Services::OpenWebPage()->CurrentUrl() : "(none open)";
    }
    platform::ScriptedWebView* Last() { return pages.Last(); }

    // Members are built in this order and destroyed in reverse, so the scripted web views are in
    // place before the engine starts and outlive it.
    pipfold::test::ScopedWebViews pages;
    engine::EngineDriver driver;
    GameObject* panel = nullptr;
    GameObject* templateObject = nullptr;
};

TEST_F(WebViewObjectTest, ACopyOfTheTemplateUnderItsParentPublishesThePageItShows) {
    WebViewObject* web = WebViewObject::CreateFromTemplate(templateObject);
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->transform()->parent(), panel->transform());
    EXPECT_TRUE(web->gameObject()->activeSelf());
    EXPECT_NE(web->gameObject(), templateObject);
    // Making the view publishes nothing; an address appears only after a page has been loaded.
    EXPECT_EQ(OpenUrl(), "(none open)");

    ASSERT_TRUE(web->Load("https://pay.example/a"));
    driver.Step();  // the frame pumps the page
    EXPECT_EQ(OpenUrl(), "https://pay.example/a");
    web->Hide();
    EXPECT_EQ(OpenUrl(), "(none open)");
    // A hidden view shows again for the next page.
    ASSERT_TRUE(web->Load("https://pay.example/b"));
    driver.Step();
    EXPECT_TRUE(web->visible());
    EXPECT_EQ(OpenUrl(), "https://pay.example/b");

    // Closed by the buyer: no page is open any more.
    web->SetEvents({});
    // No Step follows: the close must reach both the published page and the object's visibility at
    // once.
    Last()->RequestClose();
    EXPECT_EQ(OpenUrl(), "(none open)");
    EXPECT_FALSE(web->visible());

    ASSERT_TRUE(web->Load("https://pay.example/c"));
    ASSERT_NE(Last(), nullptr);
    // The page and the view must be gone when this call returns, while the game object is looked
    // up only after the next frame.
    web->Destroy();
    EXPECT_EQ(OpenUrl(), "(none open)");
    // The view is destroyed and gone from its host, not kept alive by the object.
    EXPECT_EQ(Last(), nullptr);
    driver.Step();
    EXPECT_EQ(driver.Find("PageArea(Clone)"), nullptr);
}

TEST_F(WebViewObjectTest, ABrowserThatCannotStartMakesNoViewAndSaysWhy) {
    int opened = 0;
    // The counter is captured by reference and counts the tries. A null host together with a
    // filled failure means that no browser could start.
    platform::WebViews::SetOpener([&opened](platform::WebViewFailure& failure) {
        ++opened;
        failure = {platform::WebViewUnavailable::NoDisplay,
                   "the browser has no display to open on"};
        return std::shared_ptr<platform::WebViewHost>();
    });
    EXPECT_EQ(opened, 0);  // not before a page is wanted
    EXPECT_EQ(WebViewObject::CreateFromTemplate(templateObject), nullptr);
    EXPECT_EQ(WebViewObject::CreateFromTemplate(templateObject), nullptr);
    // Two requests cost one try: the failure is remembered, and its text and reason stay readable
    // afterwards.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(platform::WebViews::WhyUnavailable(), "the browser has no display to open on");
    EXPECT_EQ(platform::WebViews::UnavailableReason(), platform::WebViewUnavailable::NoDisplay);
    driver.Step();
    EXPECT_EQ(driver.Find("PageArea(Clone)"), nullptr);
}

TEST_F(WebViewObjectTest, ThePageCoversTheObjectsOwnRectangleAndFollowsIt) {
    // Without a rectangle of its own the page has the whole window.
    WebViewObject* bare = WebViewObject::CreateFromTemplate(templateObject);
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(Last()->pictureArea().empty());

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    driver.engine().RegisterResource("Area", [] {
        GameObject* go = GameObject::Create("Area");
        // A centre at 540,875 with a size of 1080 by 1750 puts the left and bottom edges at 0.
        go->AddComponent<engine::RectTransform>()->SetCentered({0, 0}, {540, 875}, {1080, 1750});
        return go;
    });
    GameObject* area = driver.engine().InstantiateResource("Area", canvas->transform());
    area->SetActive(false);
    driver.Step();

    WebViewObject* web = WebViewObject::CreateFromTemplate(area);
    ASSERT_NE(web, nullptr);
    // No frame has run since the copy was made, so the area must already be set on creation.
    EXPECT_EQ(Last()->pictureArea(), (platform::PictureArea{0, 0, 1080, 1750, 1080, 1920}));
    // The copy's rectangle moves (a panel slides): the page goes with it on the next frame.
    web->GetComponent<engine::RectTransform>()->anchoredPosition = {540, 775};
    driver.Step();
    // The centre went from 875 to 775, so the bottom edge is 775 - 875 = -100; the area is handed
    // on unclipped.
    EXPECT_EQ(Last()->pictureArea(), (platform::PictureArea{0, -100, 1080, 1750, 1080, 1920}));
}

}  // namespace
