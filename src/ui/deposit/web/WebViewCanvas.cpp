#include "ui/deposit/web/WebViewCanvas.h"

#include <utility>

#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "base/engine/Object.h"
#include "base/engine/Transform.h"
#include "base/engine/ui/Button.h"
#include "base/engine/ui/InputField.h"
#include "base/engine/ui/Text.h"
#include "base/net/paycenter/QueryOrderRequest.h"
#include "base/net/paycenter/QueryOrderResponse.h"
#include "base/net/server/ChargeWebviewCommitRequest.h"
#include "base/payment/FunctionDefine.h"
#include "base/platform/UrlOpener.h"
#include "base/platform/webview/WebViewObject.h"
#include "base/platform/webview/WebViews.h"
#include "base/util/DebugLog.h"
#include "base/util/HelperFuncs.h"
#include "core/GameState.h"
#include "core/NoticeEvents.h"
#include "core/text/LanguageHelper.h"
#include "ui/deposit/routes/PanelRoutes.h"
#include "ui/store/iap/OrderBook.h"

namespace pipfold {

namespace {

using NetWork::ChargeWebviewCommitResponse;
using NetWorkPayC::QueryOrderResponse;

constexpr const char* kAddAll = "setTimeout(all,1000);";
constexpr const char* kRunAll = "all();";

// The route to this panel. It keeps the panel it belongs to, so that the panel
// clears only its own entry, and calls nothing once that panel is gone.
struct ShowRoute {
    engine::Ref<WebViewCanvas> panel;
    const WebViewCanvas* owner = nullptr;
    void operator()(const NetWork::Commodity& commodity, const WebViewParams& params) const {
        if (WebViewCanvas* p = panel) p->Show(commodity, params);
    }
};

void Hook(engine::Transform* from, const char* path, std::function<void()> action) {
    engine::Transform* t = from ? from->Find(path) : nullptr;
    auto* button = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        DebugLog::LogWarning(std::string("WebViewCanvas: no button ") + path);
        return;
    }
    button->onClick.AddListener(std::move(action));
}

template <class T>
T* Child(engine::Transform* from, const char* path) {
    engine::Transform* t = from ? from->Find(path) : nullptr;
    if (!t) {
        DebugLog::LogWarning(std::string("WebViewCanvas: the layout has no ") + path);
        return nullptr;
    }
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        return t->gameObject();
    } else {
        return t->gameObject()->GetComponent<T>();
    }
}

void SetText(engine::InputField* field, const std::string& text) {
    if (field) field->SetText(text);
}

void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

// The game server knows its order by its own id; the center's number is empty
// on that road.
std::string ServerOrderId(const WebViewParams& params) {
    return params.order_id.empty() ? params.order_no : params.order_id;
}

FunctionDefine* Hub() {
    FunctionDefine* hub = FunctionDefine::Instance();
    if (!hub) DebugLog::LogError("WebViewCanvas: no payment hub in the scene");
    return hub;
}

}  // namespace

void WebViewCanvas::_Awake() {
    FindLayout();
    PanelRoutes::Get().showWebView = ShowRoute{this, this};
}

void WebViewCanvas::Start() {
    // A page opened before the first frame stays open.
    if (!shown_) gameObject()->SetActive(false);
    intervalTime = IntervalTime(1.0f);
    // Only testers type addresses; the game itself is the device build.
    if (!developmentMode) SetDevp();
}

void WebViewCanvas::OnEnable() {
    GameState::shared().HoldInput(this, true);
}

void WebViewCanvas::OnDisable() {
    GameState::shared().HoldInput(this, false);
}

void WebViewCanvas::OnDestroy() {
    auto& route = PanelRoutes::Get().showWebView;
    if (auto* mine = route.target<ShowRoute>(); mine && mine->owner == this) route = nullptr;
}

void WebViewCanvas::FindLayout() {
    engine::Transform* root = transform();
    gob_MobilePlatform = Child<engine::GameObject>(root, "MobilePlatform");
    engine::Transform* device = gob_MobilePlatform ? gob_MobilePlatform->transform() : nullptr;
    inputField = Child<engine::InputField>(device, "Toolbar/InputField");
    desc = Child<engine::Text>(device, "Toolbar/DescScrollView/Viewport/Content");
    webViewTemp = Child<engine::GameObject>(device, kTemplateName);
    gob_Editor = Child<engine::GameObject>(root, "Editor");
    engine::Transform* editor = gob_Editor ? gob_Editor->transform() : nullptr;
    if_order_id = Child<engine::InputField>(editor, "order_id");
    if_end_url = Child<engine::InputField>(editor, "end_url");
    if_url_params = Child<engine::InputField>(editor, "url_params");
    if_js = Child<engine::InputField>(editor, "js");

    engine::Ref<WebViewCanvas> self(this);
    auto call = [self](void (WebViewCanvas::*method)()) {
        return [self, method] {
            if (WebViewCanvas* p = self) (p->*method)();
        };
    };
    auto close = [self] {
        if (WebViewCanvas* p = self) p->OnClose(true);
    };
    Hook(device, "Toolbar/Go", call(&WebViewCanvas::OnGo));
    Hook(device, "Toolbar/Back", call(&WebViewCanvas::OnBack));
    Hook(device, "Toolbar/Close", close);
    Hook(editor, "Commit", call(&WebViewCanvas::OnCommit));
    Hook(editor, "Close", close);
    Hook(if_js ? if_js->transform() : nullptr, "Copy", call(&WebViewCanvas::OnCopy));
}

void WebViewCanvas::Show(const NetWork::Commodity& _commodity, const WebViewParams& parameters) {
    ++page_;
    shown_ = true;
    pageStarted_ = false;
    toldWhy_ = false;
    buyStatus = 0;
    commodity = _commodity;
    webViewParams = parameters;
    webViewParams->DeBase64JS();

    gameObject()->SetActive(true);
    SetText(if_url_params, "");

    if (developmentMode) {
        if (!platform::UrlOpener::Current().Open(webViewParams->url))
            DebugLog::LogWarning("WebViewCanvas: the system browser did not take the page");
        SetActive(gob_Editor, true);
        SetActive(gob_MobilePlatform, false);
        SetText(if_order_id, webViewParams->order_id);
        SetText(if_end_url, "");
        SetText(if_js, webViewParams->JavaScriptsToString());
        return;
    }

    DebugLog::Log(std::string(DebugLog::Deposit) + "WebViewCanvas Show order " +
                  webViewParams->order_id + std::string(DebugLog::End));
    SetActive(gob_Editor, false);
    SetActive(gob_MobilePlatform, true);
    AutoCreateWebView();
    if (!webView) {
        BrowserUnavailable();
        return;
    }
    if (!webView->Load(webViewParams->url)) {
        DebugLog::LogError("WebViewCanvas: the charge page's address was refused");
        OnClose(true);
    }
}

namespace {

// The player's words for why no browser started; the technical ones stay in the log.
std::string ReasonText(platform::WebViewUnavailable reason) {
    using enum platform::WebViewUnavailable;
    switch (reason) {
        case NotInstalled:
            return LanguageHelper::GetString(
                "webview_not_installed", "the browser is not installed (package pipfold-webview)");
        case CannotLoad:
            return LanguageHelper::GetString("webview_cannot_load", "the browser cannot be loaded");
        case NoDisplay:
            return LanguageHelper::GetString("webview_no_display",
                                             "the browser has no display to open on");
        case DidNotStart:
            break;
    }
    return LanguageHelper::GetString("webview_did_not_start", "the browser did not start");
}

}  // namespace

void WebViewCanvas::BrowserUnavailable() {
    std::string why = platform::WebViews::WhyUnavailable();
    if (why.empty()) why = "the browser did not start";
    DebugLog::LogWarning("WebViewCanvas: the payment page cannot open: " + why);
    NoticeEvents::Notice(LanguageHelper::Format("webview_unavailable",
                                                ReasonText(platform::WebViews::UnavailableReason()),
                                                "The payment page cannot open here: {0}"));
    toldWhy_ = true;
    // Nothing was paid on a page that never showed: the order is closed as such.
    OnClose(true);
}

void WebViewCanvas::AutoCreateWebView() {
    if (!webView) {
        webView = platform::WebViewObject::CreateFromTemplate(webViewTemp);
        if (!webView) return;
    }
    DebugLog::Log("AutoCreateWebView success");
    engine::Ref<WebViewCanvas> self(this);
    platform::WebViewEvents events;
    events.pageStarted = [self](const std::string& url) {
        if (WebViewCanvas* p = self) p->PageStarted(url);
    };
    events.pageFinished = [self](int statusCode, const std::string& url) {
        if (WebViewCanvas* p = self) p->PageFinished(statusCode, url);
    };
    events.closeRequested = [self] {
        WebViewCanvas* p = self;
        return p ? p->ShouldClose() : true;
    };
    // Errors, progress, messages and refused downloads change nothing here.
    events.pageError = [](int, const std::string&) {};
    events.loadProgress = [](float) {};
    events.message = [](const std::string&) {};
    events.downloadRefused = [](const std::string&) {};
    webView->SetEvents(std::move(events));
    webView->SetLoadingSpinner(true);
    webView->SetBackgroundColor(engine::Color{1, 1, 1, 1});
}

void WebViewCanvas::Update() {
    // A reused view tells the previous page's address until this one starts.
    if (intervalTime.IsNextTime() && webView && pageStarted_) CheckChargeEnd(webView->CurrentUrl());
}

void WebViewCanvas::CheckChargeEnd(const std::string& url) {
    if (buyStatus > 0 || !webViewParams) return;
    if (webViewParams->CheckChargeEnd(url)) ConfirmCommit(webViewParams->order_no, 1, url, "");
}

void WebViewCanvas::ShowEvent(const std::string& line) {
    DebugLog::Log(std::string(DebugLog::Deposit) + "WebViewCanvas " + line +
                  std::string(DebugLog::End));
}

std::string WebViewCanvas::Host(const std::string& url) {
    std::string rest = url;
    if (auto scheme = rest.find("://"); scheme != std::string::npos) rest = rest.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
    return rest;
}

void WebViewCanvas::PageStarted(const std::string& url) {
    pageStarted_ = true;
    // The player reads where the page comes from, not the engine's events.
    if (desc) desc->text = LanguageHelper::Format("loading_host", Host(url), "Loading {0}…");
    ShowEvent("PageStarted: " + url);
}

void WebViewCanvas::PageFinished(int statusCode, const std::string& url) {
    if (desc) desc->text = Host(url);
    ShowEvent("PageFinished " + std::to_string(statusCode) + ": " + url);
    if (!webViewParams || !webView) return;
    const std::string script = webViewParams->CheckEvaluateJavaScript(url);
    if (script.empty()) return;
    engine::Ref<platform::WebViewObject> view = webView;
    auto logged = [](const char* step, const platform::WebScriptResult& r) {
        DebugLog::Log(std::string("WebViewCanvas ") + step + " " + r.identifier);
        if (r.resultCode != "0") {
            DebugLog::LogError(std::string("WebViewCanvas ") + step + " failed " + r.identifier +
                               ": " + r.data);
        }
        return r.resultCode == "0";
    };
    view->AddJavaScript(script, [view, logged](const platform::WebScriptResult& added) {
        if (!logged("add script", added) || !view) return;
        view->EvaluateJavaScript(kAddAll, [view, logged](const platform::WebScriptResult& timed) {
            if (logged("evaluate", timed) || !view) return;
            // The page would not take the timer: run the helper at once.
            view->EvaluateJavaScript(kRunAll, [logged](const platform::WebScriptResult& ran) {
                logged("evaluate now", ran);
            });
        });
    });
}

bool WebViewCanvas::ShouldClose() {
    engine::Ref<platform::WebViewObject> closing = webView;
    OnClose(false);
    // The view closes itself; the object that carried it goes at the end of the frame.
    if (closing) engine::Object::Destroy(closing->gameObject());
    return true;
}

std::string WebViewCanvas::currURL() const {
    return webView ? webView->CurrentUrl() : std::string();
}

void WebViewCanvas::SetDevp() {
    // The address field and what acts on it are a tester's: Go loads the
    // typed address, Back follows the view's own history.
    if (!inputField) return;
    const bool shown = !inputField->gameObject()->activeSelf();
    inputField->gameObject()->SetActive(shown);
    for (const char* name : {"Toolbar/Go", "Toolbar/Back"}) {
        if (auto* go = Child<engine::GameObject>(
                gob_MobilePlatform ? gob_MobilePlatform->transform() : nullptr, name))
            go->SetActive(shown);
    }
}

void WebViewCanvas::OnGo() {
    if (webView && inputField) webView->Load(inputField->text());
}

void WebViewCanvas::OnBack() {
    if (webView) webView->GoBack();
}

void WebViewCanvas::OnCommit() {
    if (!webViewParams) return;
    ConfirmCommit(webViewParams->order_no, 1, if_end_url ? if_end_url->text() : "",
                  if_url_params ? if_url_params->text() : "");
    OnClose(true);
}

void WebViewCanvas::OnCopy() {
    if (!webViewParams || !webViewParams->javascripts || webViewParams->javascripts->empty())
        return;
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    if (!engine) return;
    engine->backend().SetClipboardText(webViewParams->javascripts->front().script);
    DebugLog::Log("WebViewCanvas: the first helper script is on the clipboard");
}

void WebViewCanvas::OnClose(bool _dis) {
    if (webViewParams) ConfirmCommit(webViewParams->order_no, 0, currURL(), "");
    if (webView) {
        webView->Stop();
        webView->ClearCache();
        if (_dis) {
            webView->Hide();
            webView->Destroy();
        }
        webView = nullptr;
    }
    gameObject()->SetActive(false);
}

WebViewCanvas::Sent WebViewCanvas::ThisPage() const {
    return {page_, commodity, webViewParams.value_or(WebViewParams{}), toldWhy_};
}

void WebViewCanvas::ConfirmCommit(const std::string& order_no, std::int32_t pay_status,
                                  const std::string& end_url, const std::string& url_params) {
    FunctionDefine* hub = Hub();
    if (!hub) return;
    if (hub->isPayCenter) {
        ConfirmCommit_PayC(order_no, pay_status);
    } else {
        ConfirmCommit_BS(webViewParams ? ServerOrderId(*webViewParams) : order_no, end_url,
                         url_params);
    }
}

void WebViewCanvas::ConfirmCommit_PayC(const std::string& order_no, std::int32_t pay_status) {
    if (buyStatus > 0) return;
    buyStatus = 1;
    engine::Ref<WebViewCanvas> self(this);
    Sent sent = ThisPage();
    auto request = std::make_shared<NetWorkPayC::QueryOrderRequest>(
        order_no, [self, sent, pay_status](const std::string& text) {
            if (WebViewCanvas* p = self) p->OnPayCAnswer(sent, pay_status, text);
        });
    request->SetWaitName(kWaitName);
    request->AddParam("pay_status", pay_status);
    DebugLog::Log("WebViewCanvas: confirming order " + order_no + " with pay_status " +
                  std::to_string(pay_status));
    request->Get();
    HideAfterSend();
}

void WebViewCanvas::ConfirmCommit_BS(const std::string& order_id, const std::string& end_url,
                                     const std::string& url_params) {
    if (buyStatus > 0) return;
    buyStatus = 1;
    engine::Ref<WebViewCanvas> self(this);
    Sent sent = ThisPage();
    auto request = std::make_shared<NetWork::ChargeWebviewCommitRequest>(
        order_id, end_url, url_params,
        [self, sent](const std::shared_ptr<NetWork::Response>& response) {
            if (WebViewCanvas* p = self) p->OnBSAnswer(sent, response);
        });
    request->waitName = kWaitName;
    DebugLog::Log("WebViewCanvas: committing order " + order_id);
    request->Post();
    HideAfterSend();
}

void WebViewCanvas::HideAfterSend() {
    if (webView) webView->Hide();
    gameObject()->SetActive(false);
}

void WebViewCanvas::OnPayCAnswer(const Sent& sent, std::int32_t pay_status,
                                 const std::string& text) {
    const bool current = IsThisPage(sent);
    if (current) buyStatus = 2;
    auto response = NetWorkPayC::PayCenterResponse::ToObject<QueryOrderResponse>(text);
    if (response->IsFailed()) {
        DebugLog::LogWarning("WebViewCanvas: the order query failed: " + response->ErrorString());
        HelperFuncs::ShowNotification(kFailedNotice);
        if (current) OnClose(true);
        const std::int32_t code = response->error ? response->error->error_code : -1;
        const std::string message = response->error ? response->error->error_msg : "";
        if (FunctionDefine* hub = Hub()) hub->OnChargeFailed(sent.commodity, code, message, false);
        return;
    }
    if (current) {
        ConfirmResult_PayC(sent.params.order_id, pay_status, *response);
    } else {
        SettlePayC(sent, *response, pay_status == 0);
    }
}

void WebViewCanvas::ConfirmResult_PayC(const std::string& /*order_id*/, std::int32_t pay_status,
                                       const QueryOrderResponse& response) {
    if (webViewParams) webViewParams->channel = "";
    buyStatus = 3;
    SettlePayC(ThisPage(), response, pay_status == 0);
    OnClose(true);
}

void WebViewCanvas::SettlePayC(const Sent& sent, const QueryOrderResponse& response,
                               bool closedByBuyer) {
    FunctionDefine* hub = Hub();
    if (!hub) return;
    if (response.data.IsPaid()) {
        // Credited once per order, however often the order is confirmed.
        // By the order asked about; the answer's own number only when none was asked by.
        const std::string& order =
            sent.params.order_no.empty() ? response.data.order_no : sent.params.order_no;
        if (std::string problem = OrderBook::PaidAnswerProblem(
                order, sent.commodity, response.data, sent.params.order_id, sent.params.currency);
            !problem.empty()) {
            DebugLog::LogError("WebViewCanvas: a paid answer for order " + order +
                               " refused: " + problem);
            HelperFuncs::ShowNotification(kFailedNotice);
            return;
        }
        hub->OnChargeSucc(order, sent.commodity);
        if (IsThisPage(sent)) CloseOriginatingPanel(sent.params.deposite_type);
    } else {
        DebugLog::Log("WebViewCanvas: order " + sent.params.order_no + " is not paid: status " +
                      std::to_string(response.data.status));
        if (!sent.toldWhy) {
            HelperFuncs::ShowNotification(PaymentNotice::ForUnpaid(
                response.data.status, sent.params.deposite_type == "credit_card", closedByBuyer));
        }
        hub->OnChargeFailed(sent.commodity, response.data.status, "", false);
    }
}

void WebViewCanvas::CloseOriginatingPanel(const std::string& deposite_type) {
    PanelRoutes& routes = PanelRoutes::Get();
    if (deposite_type == "paypal") {
        if (routes.closeDeposit) {
            routes.closeDeposit(false);
        } else {
            DebugLog::LogWarning("WebViewCanvas: no deposit panel to close");
        }
    } else if (deposite_type == "credit_card") {
        if (routes.closeCreditCard) {
            routes.closeCreditCard();
        } else {
            DebugLog::LogWarning("WebViewCanvas: no card form to close");
        }
    }
}

void WebViewCanvas::OnBSAnswer(const Sent& sent,
                               const std::shared_ptr<NetWork::Response>& response) {
    const bool current = IsThisPage(sent);
    if (current) buyStatus = 2;
    const std::int32_t code = response ? response->code : -1;
    if (code == 0) {
        auto commit = std::dynamic_pointer_cast<ChargeWebviewCommitResponse>(response);
        if (!commit) return;
        // Credited by the order asked about, whatever the answer names.
        const std::string order_id = ServerOrderId(sent.params);
        if (current) {
            ConfirmResult_BS(order_id, commit->data);
        } else {
            SettleBS(sent, order_id, commit->data);
        }
        return;
    }
    DebugLog::LogWarning("WebViewCanvas: the commit failed with code " + std::to_string(code));
    HelperFuncs::ShowNotification(kFailedNotice);
    if (current) OnClose(true);
    if (FunctionDefine* hub = Hub())
        hub->OnChargeFailed(sent.commodity, code, response ? response->error : "", false);
}

void WebViewCanvas::ConfirmResult_BS(const std::string& order_id,
                                     const ChargeWebviewCommitResponse::Data& data) {
    buyStatus = 3;
    SettleBS(ThisPage(), order_id, data);
    OnClose(true);
}

void WebViewCanvas::SettleBS(const Sent& sent, const std::string& order_id,
                             const ChargeWebviewCommitResponse::Data& data) {
    FunctionDefine* hub = Hub();
    if (!hub) return;
    if (data.status == ChargeWebviewCommitResponse::Data::kPaid) {
        if (data.order_id != order_id ||
            (data.charge_id != 0 && data.charge_id != sent.commodity.id)) {
            DebugLog::LogError("WebViewCanvas: a paid answer for order " + order_id +
                               " refused: it names " + data.order_id + ", charge " +
                               std::to_string(data.charge_id));
            HelperFuncs::ShowNotification(kFailedNotice);
            return;
        }
        hub->OnChargeSucc(order_id, sent.commodity);
    } else {
        // An answer without an order state (no data) is no proof of payment either.
        DebugLog::Log("WebViewCanvas: order " + order_id + " is not paid: status " +
                      std::to_string(data.status));
        if (!sent.toldWhy) HelperFuncs::ShowNotification(kFailedNotice);
        hub->OnChargeFailed(sent.commodity, data.status, data.error, false);
    }
}

}  // namespace pipfold
