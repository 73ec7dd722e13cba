// The payment page panel on a scripted page: the end watch, the one
// confirmation per page, the helper scripts, and what each server's answer does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WebViewPanelFixture.h"
#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/Object.h"
#include "base/engine/ui/Button.h"
#include "base/engine/ui/InputField.h"
#include "base/engine/ui/Text.h"
#include "base/payment/FunctionDefine.h"
#include "base/platform/UrlOpener.h"
#include "base/platform/webview/ScriptedWebView.h"
#include "base/platform/webview/WebViewObject.h"
#include "base/platform/webview/WebViews.h"
#include "base/util/HelperFuncs.h"
#include "core/NoticeEvents.h"
#include "core/text/LanguageHelper.h"
#include "support/RecordingUrlOpener.h"
#include "ui/deposit/routes/PanelRoutes.h"
#include "ui/store/iap/IAP.h"

namespace pipfold::test {
namespace {

using platform::FakeHttpClient;
using platform::HttpRequestSpec;
using platform::HttpResult;
using platform::ScriptedWebRules;

constexpr const char* kQueryPath = "client/orders/query";
constexpr const char* kCommitPath = "charge/webview/commit";
constexpr const char* kPaidUrl = "https://pay.test/checkout/return/paid?order_no=PC-1";
constexpr const char* kCancelled = "Payment cancelled";
constexpr const char* kNotThrough = "The payment did not go through";

// Any of the words a buyer reads when a payment ends without coins.
bool FailureNoticeShown(const engine::LogCapture& log) {
    for (const char* notice :
         {"The card was declined", kCancelled, "The payment is not complete yet", kNotThrough}) {
        if (log.Contains(std::string("ShowNotification = ") + notice)) return true;
    }
    return false;
}

const NetWork::Commodity& Pack() {
    // Built on first use and then shared by the tests as a constant.
    static const NetWork::Commodity pack =
        PackOf(CompleteProject::IAP::kProductI4000CoinsInAndroid);  // 1000 coins
    return pack;
}

// Pressing the page's Pay link takes it to the paid marker.
ScriptedWebRules PayLinks(const std::string& paid = kPaidUrl) {
    ScriptedWebRules rules;
    // The fields are a fragment of the script to match, the result code, the result's data and the
    // address the page moves to. Running "pay()" therefore answers "true" with code 0 and leads to
    // the given address.
    rules.answers.push_back({"pay()", "0", "true", paid});
    return rules;
}

// Answers the order query with `payc` and the commit with `server`; an empty
// text leaves that send in flight.
void Answer(WebViewPanelFixture& f, const std::string& payc, const std::string& server) {
    // The texts are captured by value because the script runs on later sends, long after this
    // function has returned.
    f.fake->SetScript([payc, server](const HttpRequestSpec& s) -> std::optional<HttpResult> {
        // A URL of neither road gets an empty text. The choice yields a temporary string, which
        // the const reference keeps alive to the end of the lambda.
        const std::string& body = s.url.find(kQueryPath) != std::string::npos    ? payc
                                  : s.url.find(kCommitPath) != std::string::npos ? server
                                                                                 : std::string();
        // Without an answer the send stays pending. A test that scripts just one road thus also
        // notices a confirmation sent on the wrong one, as its wait never ends well.
        if (body.empty()) return std::nullopt;
        return FakeHttpClient::Answer(200, body);
    });
}

// Looks through everything sent since the fixture was made, answered or not, in the order of
// sending. Nothing is cleared, so counts grow over a test.
std::vector<HttpRequestSpec> Sends(const WebViewPanelFixture& f, const char* path) {
    std::vector<HttpRequestSpec> out;
    for (const auto& s : f.fake->sent())
        if (s.request.url.find(path) != std::string::npos) out.push_back(s.request);
    return out;
}

// The center's answer about the fixture's order PC-1 (app order app-PC-1, $10).
std::string PayC(int status, const std::string& orderNo = "PC-1") {
    return R"({"info":"success","status":1,"data":{"order_no":")" + orderNo +
           R"(","app_order_id":"app-)" + orderNo + R"(","amount":"10","currency":"USD","status":)" +
           std::to_string(status) + "}}";
}

// The game server's form of the same answer: code 0 means the request was accepted, and the
// order's state again lies under data.
std::string Server(int status) {
    return R"({"code":0,"message":"success","error":"","data":{"order_id":"paypal_S1","status":)" +
           std::to_string(status) + "}}";
}

// Runs the button's listeners directly, without a pointer, so the button's place on the screen
// plays no part. A failed check names the path and returns to the caller.
void Press(WebViewPanelFixture& f, const std::string& path) {
    engine::GameObject* go = f.h().Find(path);
    ASSERT_NE(go, nullptr) << path;
    auto* button = go->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    button->onClick.Invoke();
}

TEST(WebViewCanvas, TheLayoutIsFoundByNameAndThePanelStartsHidden) {
    WebViewPanelFixture f;
    WebViewCanvas* p = f.panel;
    EXPECT_EQ(WebViewCanvas::Instance(), p);
    EXPECT_FALSE(f.panelShown());
    EXPECT_TRUE(p->gob_MobilePlatform && p->webViewTemp && p->inputField && p->desc &&
                p->gob_Editor && p->if_order_id && p->if_end_url && p->if_url_params && p->if_js);
    EXPECT_FALSE(p->webViewTemp->activeSelf()) << "the template never shows a page itself";
    EXPECT_FALSE(p->inputField->gameObject()->activeSelf()) << "players type no addresses";
    EXPECT_EQ(p->currURL(), "");
    ASSERT_TRUE(PanelRoutes::Get().showWebView);
    PanelRoutes::Get().showWebView(Pack(), WebViewPanelFixture::PayPalPage("PC-1"));
    EXPECT_TRUE(f.panelShown());
    ASSERT_TRUE(f.panel->webView);
    EXPECT_EQ(f.panel->webView->transform()->parent(), p->gob_MobilePlatform->transform());
    ASSERT_NE(f.page(), nullptr);
    EXPECT_TRUE(f.page()->spinner());
    EXPECT_EQ(f.page()->background(), (engine::Color{1, 1, 1, 1}));
    f.Seconds(0.1);
    EXPECT_EQ(p->currURL(), "https://pay.test/checkout/PC-1");
    // The player reads where the page comes from; the events go to the log.
    EXPECT_EQ(p->desc->text, "pay.test");
}

// The toolbar: a player sees the page's host and Close only; the address
// field, Go and Back come and go together with SetDevp, Go loads what is
// typed there and Back returns to the page before.
TEST(WebViewCanvas, TheToolbarLoadsTheTypedAddressAndGoesBack) {
    WebViewPanelFixture f;
    f.panel->Show(Pack(), WebViewPanelFixture::PayPalPage("PC-1"));
    f.Seconds(0.2);
    auto shown = [&f](const char* path) {
        engine::GameObject* go = f.h().Find(path);
        return go && go->activeInHierarchy();
    };
    EXPECT_FALSE(shown("WebViewCanvas/MobilePlatform/Toolbar/InputField"));
    EXPECT_FALSE(shown("WebViewCanvas/MobilePlatform/Toolbar/Go"));
    EXPECT_FALSE(shown("WebViewCanvas/MobilePlatform/Toolbar/Back"));
    EXPECT_TRUE(shown("WebViewCanvas/MobilePlatform/Toolbar/Close"));
    f.panel->SetDevp();
    EXPECT_TRUE(f.panel->inputField->gameObject()->activeInHierarchy());
    EXPECT_TRUE(shown("WebViewCanvas/MobilePlatform/Toolbar/Go"));
    EXPECT_TRUE(shown("WebViewCanvas/MobilePlatform/Toolbar/Back"));
    f.panel->inputField->SetText("https://pay.test/help");
    Press(f, "WebViewCanvas/MobilePlatform/Toolbar/Go");
    f.Seconds(0.2);
    EXPECT_EQ(f.panel->currURL(), "https://pay.test/help");
    Press(f, "WebViewCanvas/MobilePlatform/Toolbar/Back");
    f.Seconds(0.2);
    EXPECT_EQ(f.panel->currURL(), "https://pay.test/checkout/PC-1");
    f.panel->SetDevp();
    EXPECT_FALSE(f.panel->inputField->gameObject()->activeSelf());
    EXPECT_TRUE(f.fake->sent().empty()) << "no page of these ended the charge";
}

// The address is looked at once a second: a marker is seen within a second,
// in its own letter case only, and ends the page once.
TEST(WebViewCanvas, AnEndMarkerConfirmsThePageOnceWithinASecond) {
    struct Case {
        const char* name;
        const char* goesTo;
        bool confirms;
    };
    const Case cases[] = {
        {"the paid marker", kPaidUrl, true},
        {"the marker in capitals", "https://pay.test/Checkout/Return/Paid?order_no=PC-1", false},
        {"a page on the way", "https://pay.test/checkout/step2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WebViewPanelFixture f(PayLinks(c.goesTo));
        f.panel->Show(Pack(), WebViewPanelFixture::PayPalPage("PC-1"));
        f.Seconds(0.2);
        ASSERT_NE(f.page(), nullptr);
        f.page()->EvaluateJavaScript("pay()", nullptr);
        f.Seconds(1.05);
        const auto sends = Sends(f, kQueryPath);
        ASSERT_EQ(sends.size(), c.confirms ? 1u : 0u);
        if (c.confirms) {
            EXPECT_EQ(SentParam(sends[0], "order_no"), "PC-1");
            EXPECT_EQ(SentParam(sends[0], "pay_status"), "1");
            EXPECT_EQ(f.panel->buyStatus, 1);
            EXPECT_FALSE(f.panelShown()) << "hidden as soon as the confirmation is sent";
            EXPECT_FALSE(f.page()->visible());
        } else {
            EXPECT_EQ(f.panel->buyStatus, 0);
            EXPECT_TRUE(f.panelShown());
        }
        // The marker seen again, and a close: nothing more is sent for this page
        // (an unended page sends its close).
        if (c.confirms) f.panel->CheckChargeEnd(kPaidUrl);
        f.panel->OnClose(true);
        f.panel->OnClose(true);
        f.Seconds(2);
        EXPECT_EQ(Sends(f, kQueryPath).size(), 1u);
        EXPECT_EQ(SentParam(Sends(f, kQueryPath)[0], "pay_status"), c.confirms ? "1" : "0");
    }
}

// A close before any marker is a confirmation with pay status 0 (the page's
// address as the end on the server road); a second close sends nothing.
TEST(WebViewCanvas, ClosingBeforeTheEndConfirmsACloseOnceOnEitherRoad) {
    struct Case {
        const char* name;
        bool payCenter;
        const char* closeBy;  // a button, or "" for the page's own close
    };
    const Case cases[] = {
        {"toolbar close, payment center", true, "WebViewCanvas/MobilePlatform/Toolbar/Close"},
        {"the page closes itself, payment center", true, ""},
        {"toolbar close, game server", false, "WebViewCanvas/MobilePlatform/Toolbar/Close"},
        {"the page closes itself, game server", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WebViewPanelFixture f;
        f.net->hub().isPayCenter = c.payCenter;
        WebViewParams page = WebViewPanelFixture::PayPalPage("PC-1");
        if (!c.payCenter) {
            page.order_id = "paypal_S1";
            page.order_no.clear();
        }
        f.panel->Show(Pack(), page);
        f.Seconds(0.2);
        platform::ScriptedWebView* view = f.page();
        ASSERT_NE(view, nullptr);
        if (*c.closeBy) {
            Press(f, c.closeBy);
        } else {
            view->RequestClose();
        }
        f.panel->OnClose(true);
        f.Seconds(1.5);
        EXPECT_FALSE(f.panelShown());
        EXPECT_FALSE(f.panel->webView) << "the view is forgotten";
        EXPECT_EQ(f.page(), nullptr) << "and gone";
        if (c.payCenter) {
            const auto sends = Sends(f, kQueryPath);
            ASSERT_EQ(sends.size(), 1u);
            EXPECT_EQ(SentParam(sends[0], "order_no"), "PC-1");
            EXPECT_EQ(SentParam(sends[0], "pay_status"), "0");
            EXPECT_TRUE(Sends(f, kCommitPath).empty());
        } else {
            const auto sends = Sends(f, kCommitPath);
            ASSERT_EQ(sends.size(), 1u);
            EXPECT_EQ(SentParam(sends[0], "order_id"), "paypal_S1")
                << "the game server's own order id";
            EXPECT_EQ(SentParam(sends[0], "end_url"), "https://pay.test/checkout/PC-1");
            EXPECT_TRUE(Sends(f, kQueryPath).empty());
        }
    }
}

// The helper script of the first matching fragment is added after the page
// finished, then its all() is started on a timer, or at once when the page
// refuses the timer; a script that cannot be added runs nothing more.
TEST(WebViewCanvas, TheHelperScriptIsAddedAndItsAllRunByTimerOrAtOnce) {
    const std::string helper = "function all(){mark('first');}";
    // The fault is a rule matched against the text of each script. The first row's fragment occurs
    // in no script here, so that row runs without a fault.
    struct Case {
        const char* name;
        ScriptedWebRules::Answer fault;
        std::vector<std::string> run;
    };
    const Case cases[] = {
        {"the timer is taken", {"no such script", "0", "", ""}, {helper, "setTimeout(all,1000);"}},
        {"the timer is refused",
         {"setTimeout(all", "1", "all is not defined", ""},
         {helper, "setTimeout(all,1000);", "all();"}},
        {"the script is refused", {"function all", "1", "syntax error", ""}, {helper}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedWebRules rules;
        rules.answers.push_back(c.fault);
        WebViewPanelFixture f(rules);
        WebViewParams page = WebViewPanelFixture::PayPalPage("PC-1");
        // The page's address contains both "/checkout/" and "/checkout/PC-1", and the first in the
        // list wins, not the longer one. The third fragment matches nothing. The scripts travel in
        // Base64 and are decoded before they run.
        page.javascripts = std::vector<NetWork::JavaScript>{
            {"/checkout/", HelperFuncs::StringToBase64String(helper)},
            {"/checkout/PC-1", HelperFuncs::StringToBase64String("function all(){second();}")},
            {"/elsewhere/", HelperFuncs::StringToBase64String("function all(){other();}")},
        };
        // Starts before Show, so messages from the loading of the page are caught too.
        engine::LogCapture log;
        f.panel->Show(Pack(), page);
        f.Seconds(0.5);
        ASSERT_NE(f.page(), nullptr);
        // The recorded list holds the texts handed to the page, in order. Refusing the timer adds
        // a direct "all();", while refusing the helper ends the list after one entry.
        EXPECT_EQ(f.page()->scripts(), c.run);
        // The first row has no failure, so there is nothing to look for in the log.
        if (c.fault.resultCode != "0") {
            EXPECT_TRUE(log.Contains(c.fault.data)) << "logged";
        }
        EXPECT_EQ(f.panel->buyStatus, 0) << "script failures change nothing else";
    }
}

// What each answer does: the success list (credited once per order) or the
// failure list, and which originating panel closes.
TEST(WebViewCanvas, EachRoadsAnswerRunsItsListAndClosesItsPanel) {
    struct Case {
        const char* name;
        bool payCenter;
        const char* deposite_type;
        std::string answer;
        int coins;
        std::vector<bool> depositClosed;
        int cardClosed;
        bool failureList;
        int buyStatus;
        const char* notice;  // what the buyer is told when it is not paid
    };
    const Case cases[] = {
        {"paid PayPal, payment center",
         true,
         "paypal",
         PayC(3),
         1000,
         {false},
         0,
         false,
         3,
         nullptr},
        {"paid card, payment center", true, "credit_card", PayC(3), 1000, {}, 1, false, 3, nullptr},
        {"cancelled, payment center", true, "paypal", PayC(9), 0, {}, 0, true, 3, kCancelled},
        {"a failed query",
         true,
         "paypal",
         R"({"info":"","status":0,"error":{"error_code":40401,"error_msg":"order not found"}})",
         0,
         {},
         0,
         true,
         2,
         kNotThrough},
        {"an unreadable query answer",
         true,
         "credit_card",
         "<html>",
         0,
         {},
         0,
         true,
         2,
         kNotThrough},
        {"paid, game server", false, "paypal", Server(3), 1000, {}, 0, false, 3, nullptr},
        {"cancelled, game server", false, "paypal", Server(9), 0, {}, 0, true, 3, kNotThrough},
        {"no order state, game server",
         false,
         "paypal",
         R"({"code":0,"message":"success","error":""})",
         0,
         {},
         0,
         true,
         3,
         kNotThrough},
        {"refused, game server",
         false,
         "credit_card",
         R"({"code":1099,"message":"","error":"signature"})",
         0,
         {},
         0,
         true,
         2,
         kNotThrough},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WebViewPanelFixture f(PayLinks());
        f.net->hub().isPayCenter = c.payCenter;
        Answer(f, c.payCenter ? c.answer : "", c.payCenter ? "" : c.answer);
        WebViewParams page = WebViewPanelFixture::PayPalPage("PC-1");
        page.deposite_type = c.deposite_type;
        if (!c.payCenter) {
            page.order_id = "paypal_S1";
            page.order_no.clear();
        }
        f.panel->Show(Pack(), page);
        f.Seconds(0.2);
        engine::LogCapture log;
        f.page()->EvaluateJavaScript("pay()", nullptr);
        ASSERT_TRUE(f.Until([&] { return f.panel->buyStatus >= 2; }));
        f.Seconds(0.2);
        EXPECT_EQ(f.coins(), c.coins);
        EXPECT_EQ(f.routes.depositClosed, c.depositClosed);
        EXPECT_EQ(f.routes.cardClosed, c.cardClosed);
        EXPECT_EQ(f.failures.failed.size(), c.failureList ? 1u : 0u);
        EXPECT_EQ(FailureNoticeShown(log), c.failureList);
        if (c.notice) {
            EXPECT_TRUE(log.Contains(std::string("ShowNotification = ") + c.notice));
        }
        EXPECT_EQ(f.panel->buyStatus, c.buyStatus);
        EXPECT_FALSE(f.panelShown());
        EXPECT_EQ(f.page(), nullptr) << "every handled answer destroys the view";
        EXPECT_EQ(f.fake->sent().size(), 1u) << "one confirmation, on its own road";
    }
}

// The same order confirmed on two pages (a reopened page, a second marker)
// credits once, on either road.
TEST(WebViewCanvas, AnOrderConfirmedTwiceIsCreditedOnce) {
    for (const bool payCenter : {true, false}) {
        SCOPED_TRACE(payCenter ? "payment center" : "game server");
        WebViewPanelFixture f(PayLinks());
        f.net->hub().isPayCenter = payCenter;
        // Both roads answer "paid" here, since the same script serves both rounds of the loop.
        Answer(f, PayC(3), Server(3));
        WebViewParams page = WebViewPanelFixture::PayPalPage("PC-1");
        if (!payCenter) {
            page.order_id = "paypal_S1";
            page.order_no.clear();
        }
        // Show sets the status back to 0, so the second wait cannot be met by the first round's 3.
        // Both rounds send a confirmation, which makes two requests, but the order they name is
        // the same and is credited once: 1000 coins, not 2000.
        for (int round = 0; round < 2; ++round) {
            f.panel->Show(Pack(), page);
            f.Seconds(0.2);
            f.page()->EvaluateJavaScript("pay()", nullptr);
            ASSERT_TRUE(f.Until([&] { return f.panel->buyStatus == 3; }));
        }
        EXPECT_EQ(f.fake->sent().size(), 2u);
        EXPECT_EQ(f.coins(), 1000);
    }
}

// A confirmation that never comes back leaves the page at "sent"; the next
// page reuses the hidden view, and the late answer still settles its own
// order without touching the new page.
TEST(WebViewCanvas, ASendThatNeverAnswersLeavesThePageSentAndTheViewForTheNextOne) {
    WebViewPanelFixture f(PayLinks());
    f.panel->Show(Pack(), WebViewPanelFixture::PayPalPage("PC-1"));
    f.Seconds(0.2);
    platform::ScriptedWebView* first = f.page();
    first->EvaluateJavaScript("pay()", nullptr);
    f.Seconds(3);
    EXPECT_EQ(f.panel->buyStatus, 1);
    EXPECT_FALSE(f.panelShown());
    ASSERT_TRUE(f.panel->webView);
    EXPECT_FALSE(first->visible());
    EXPECT_EQ(f.coins(), 0);
    EXPECT_TRUE(f.failures.failed.empty());
    const auto stuck = f.fake->Pending();
    ASSERT_EQ(stuck.size(), 1u);

    const auto doubled = PackOf(CompleteProject::IAP::kProductI20000CoinsInAndroid);  // 2000
    f.panel->Show(doubled, WebViewPanelFixture::PayPalPage("PC-2"));
    f.Seconds(0.2);
    EXPECT_EQ(f.page(), first) << "the same view shows the next page";
    EXPECT_EQ(f.panel->buyStatus, 0);
    EXPECT_EQ(f.panel->currURL(), "https://pay.test/checkout/PC-2");

    f.fake->Complete(stuck[0], FakeHttpClient::Answer(200, PayC(3)));
    f.Seconds(0.2);
    EXPECT_EQ(f.coins(), 1000) << "the first order's own pack";
    EXPECT_EQ(f.panel->buyStatus, 0) << "the new page is untouched";
    EXPECT_TRUE(f.panelShown());
    EXPECT_TRUE(f.routes.depositClosed.empty());
    EXPECT_EQ(f.page(), first);
}

// A page that cannot be shown is closed as unpaid at once; a browser that
// cannot start here is also told to the player.
TEST(WebViewCanvas, APageThatCannotShowIsClosedAsUnpaid) {
    struct Case {
        const char* name;
        bool browserStarts;
        const char* url;
        const char* logged;
        const char* language = "English";
        // The player is told the reason in their language; the log keeps the browser's words.
        const char* notice = "";
    };
    const Case cases[] = {
        {"no browser", false, "https://pay.test/checkout/PC-1",
         "cannot open: the browser has no display to open on", "English",
         "The payment page cannot open here: the browser has no display to open on"},
        {"no browser, told in German", false, "https://pay.test/checkout/PC-1",
         "cannot open: the browser has no display to open on", "German",
         "Die Zahlungsseite kann hier nicht geöffnet werden: der Browser findet keinen "
         "Bildschirm zum Öffnen"},
        {"no browser, told in Japanese", false, "https://pay.test/checkout/PC-1",
         "cannot open: the browser has no display to open on", "Japanese",
         "ここでは支払いページを開けません：ブラウザを表示する画面がありません"},
        {"an address that is no web page", true, "file:///etc/passwd",
         "the charge page's address was refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WebViewPanelFixture f;
        LanguageHelper::SetLanguage(c.language);
        Answer(f, PayC(9), "");
        std::vector<std::string> notices;
        auto subscription =
            NoticeEvents::Notice.Subscribe([&](const std::string& t) { notices.push_back(t); });
        if (!c.browserStarts) {
            platform::WebViews::SetOpener([](platform::WebViewFailure& failure) {
                failure = {platform::WebViewUnavailable::NoDisplay,
                           "the browser has no display to open on"};
                return std::shared_ptr<platform::WebViewHost>();
            });
        }
        engine::LogCapture log;
        WebViewParams page = WebViewPanelFixture::PayPalPage("PC-1");
        page.url = c.url;
        f.panel->Show(Pack(), page);
        ASSERT_TRUE(f.Until([&] { return f.panel->buyStatus == 3; }));
        EXPECT_TRUE(log.Contains(c.logged));
        if (c.browserStarts) {
            EXPECT_TRUE(notices.empty());
        } else {
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_EQ(notices[0], c.notice);
        }
        const auto sends = Sends(f, kQueryPath);
        ASSERT_EQ(sends.size(), 1u);
        EXPECT_EQ(SentParam(sends[0], "pay_status"), "0");
        EXPECT_EQ(f.coins(), 0);
        EXPECT_FALSE(f.panelShown());
        EXPECT_FALSE(f.panel->webView);
        platform::WebViews::SetHost(nullptr);
    }
    LanguageHelper::SetLanguage("English");
}

// Testers: the page goes to the system browser and the development panel
// sends the end they type.
TEST(WebViewCanvas, TheDevelopmentPanelSendsTheEndByHand) {
    auto opener = std::make_shared<platform::RecordingUrlOpener>();
    platform::UrlOpener::Set(opener);
    WebViewPanelFixture f;
    f.net->hub().isPayCenter = false;
    f.panel->developmentMode = true;
    WebViewParams page = WebViewPanelFixture::PayPalPage("PC-1");
    page.order_id = "paypal_S1";
    page.javascripts =
        std::vector<NetWork::JavaScript>{{"/checkout/", HelperFuncs::StringToBase64String("one")},
                                         {"/pay/", HelperFuncs::StringToBase64String("two")}};
    f.panel->Show(Pack(), page);
    f.Seconds(2);
    EXPECT_EQ(opener->opened, std::vector<std::string>{"https://pay.test/checkout/PC-1"});
    EXPECT_TRUE(f.panel->gob_Editor->activeSelf());
    EXPECT_FALSE(f.panel->gob_MobilePlatform->activeSelf());
    EXPECT_FALSE(f.panel->webView) << "no in-app view, so nothing is watched";
    EXPECT_EQ(f.panel->if_order_id->text(), "paypal_S1");
    EXPECT_NE(f.panel->if_js->text().find("sub_string=/pay/"), std::string::npos);
    EXPECT_TRUE(f.fake->sent().empty());

    Press(f, "WebViewCanvas/Editor/js/Copy");
    EXPECT_EQ(f.h().engine().backend().ClipboardText(), "one");
    f.panel->if_end_url->SetText("https://pay.test/checkout/return/paid");
    f.panel->if_url_params->SetText("a=1");
    Press(f, "WebViewCanvas/Editor/Commit");
    Press(f, "WebViewCanvas/Editor/Close");
    f.Seconds(0.5);
    const auto sends = Sends(f, kCommitPath);
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(SentParam(sends[0], "order_id"), "paypal_S1");
    EXPECT_EQ(SentParam(sends[0], "end_url"), "https://pay.test/checkout/return/paid");
    EXPECT_EQ(SentParam(sends[0], "url_params"), "a=1");
    EXPECT_FALSE(f.panelShown());
    platform::UrlOpener::Set(nullptr);
}

// The route to the panel does nothing once the panel is gone, and only the
// panel that set it clears it.
TEST(WebViewCanvas, TheRouteOutlivesNoPanel) {
    WebViewPanelFixture f;
    // A copy of the route's function, which outlives both the entry and the panel.
    auto kept = PanelRoutes::Get().showWebView;
    ASSERT_TRUE(kept);
    // Stands for a second panel that has taken over the entry.
    PanelRoutes::Get().showWebView = [](const NetWork::Commodity&, const WebViewParams&) {};
    // Destroyed at once, not at the end of a frame. From here on f.panel points to nothing that
    // may be used.
    engine::Object::DestroyImmediate(f.panel->gameObject());
    EXPECT_TRUE(PanelRoutes::Get().showWebView) << "another panel's entry stays";
    PanelRoutes::Get().showWebView = kept;
    // The old function is called with its panel gone: it must neither open a view nor send, even
    // after the time of a full look by the watch.
    kept(Pack(), WebViewPanelFixture::PayPalPage("PC-1"));
    f.Seconds(1.5);
    EXPECT_EQ(f.page(), nullptr);
    EXPECT_TRUE(f.fake->sent().empty());
    // The destroyed panel can no longer clear the entry put back above, so the test does it, or
    // later tests would find it.
    PanelRoutes::Get().showWebView = nullptr;
}

// The other half of the rule: with no other panel's entry in place, destroying the panel leaves
// the route empty.
TEST(WebViewCanvas, TheDestroyedPanelClearsItsOwnRoute) {
    WebViewPanelFixture f;
    ASSERT_TRUE(PanelRoutes::Get().showWebView);
    engine::Object::DestroyImmediate(f.panel->gameObject());
    EXPECT_FALSE(PanelRoutes::Get().showWebView);
}

}  // namespace
}  // namespace pipfold::test
