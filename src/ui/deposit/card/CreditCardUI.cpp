/*
 * Runs the card form: it counts the valid fields every frame, sends the card to the payment center
 * and follows the answer until the order is credited or reported as failed. OnConfirm_PayC leads
 * to LaunchCharge_PayC, and the step in the answer leads to a web view, the system browser or an
 * order query. The static commodity, launchCreditCardPayResponse and IsBrowserMode carry the
 * purchase between these callbacks. The order is recorded as pending before the request leaves, so
 * it can be settled without the form. Opening, hiding and destroying the form each wipe the
 * fields.
 */
#include "ui/deposit/card/CreditCardUI.h"

#include <utility>

#include "base/engine/GameObject.h"
#include "base/engine/Task.h"
#include "base/engine/Transform.h"
#include "base/engine/anim/Tween.h"
#include "base/engine/ui/Button.h"
#include "base/engine/ui/InputField.h"
#include "base/engine/ui/RectTransform.h"
#include "base/engine/ui/ScrollRect.h"
#include "base/net/paycenter/LaunchCreditCardRequest.h"
#include "base/net/paycenter/LaunchCreditCardResponse.h"
#include "base/net/paycenter/PayCenterHttpManager.h"
#include "base/net/paycenter/QueryOrderRequest.h"
#include "base/net/paycenter/QueryOrderResponse.h"
#include "base/payment/FunctionDefine.h"
#include "base/platform/HttpClient.h"
#include "base/platform/Url.h"
#include "base/platform/UrlOpener.h"
#include "base/util/DebugLog.h"
#include "base/util/HelperFuncs.h"
#include "core/GameState.h"
#include "core/flow/TaskRunner.h"
#include "core/text/LanguageHelper.h"
#include "ui/deposit/pack/PackLabel.h"
#include "ui/deposit/pack/PaymentNotice.h"
#include "ui/deposit/routes/PanelRoutes.h"
#include "ui/store/iap/OrderBook.h"
#include "ui/store/iap/PendingOrderWatcher.h"

namespace pipfold {

namespace {

using NetWorkPayC::LaunchCreditCardRequest;
using NetWorkPayC::LaunchCreditCardResponse;
using NetWorkPayC::PayCenterHttpManager;
using NetWorkPayC::PayCenterResponse;
using NetWorkPayC::QueryOrderRequest;
using NetWorkPayC::QueryOrderResponse;
using NetWorkPayC::QueryOrderState;

constexpr const char* kFailed = PaymentNotice::kNotThrough;
constexpr const char* kNotKeptNotice =
    "The purchase did not start: the game cannot save it right now.";
constexpr const char* kWaitName = "CreditCardUI";
constexpr const char* kQueryApi = "client/orders/query";
// Used twice: as the path joined to APIURL for the address check, and as the key looked up in
// uniqueAPIs.
constexpr const char* kLaunchApi = "payments/credit_card";

std::string Orange(const std::string& text) {
    return std::string(DebugLog::DepositError) + text + std::string(DebugLog::End);
}

// A null parent or an unmatched path gives null, so callers can treat a layout piece as optional.
engine::GameObject* Child(engine::Transform* t, const char* path) {
    engine::Transform* c = t ? t->Find(path) : nullptr;
    return c ? c->gameObject() : nullptr;
}

// "12/27" → ("12", "2027"), "12/2027" → ("12", "2027").
std::pair<std::string, std::string> MonthAndYear(const std::string& date) {
    const size_t slash = date.find('/');
    // Without a slash the whole text becomes the month and the year stays empty.
    if (slash == std::string::npos) return {date, ""};
    std::string year = date.substr(slash + 1);
    // The length of the whole date tells the two forms apart: 5 characters carry a two-digit year,
    // 7 a full one.
    if (date.size() == 5) year = "20" + year;
    return {date.substr(0, slash), year};
}

// Reports a failed order to the hub for the pack in the static commodity. An answer without an
// error object is reported with code 0 and an empty message.
void ChargeFailed(const PayCenterResponse& response) {
    FunctionDefine* hub = FunctionDefine::Instance();
    if (!hub) return;
    const auto& error = response.error;
    hub->OnChargeFailed(CreditCardUI::commodity, error ? error->error_code : 0,
                        error ? error->error_msg : std::string(), false);
}

}  // namespace

CreditCardUI::~CreditCardUI() = default;

engine::RectTransform* CreditCardUI::content() const {
    return scrollRect ? scrollRect->content.get() : nullptr;
}

// The order of the steps matters: content() needs scrollRect, and the CVC help pieces are looked
// up under the CVC field, so that field must be made first.
void CreditCardUI::_Awake() {
    engine::Transform* root = transform();
    if (engine::GameObject* scroll = Child(root, "No_Main/ScrollView"))
        scrollRect = scroll->GetComponent<engine::ScrollRect>();
    // The fields are looked up under the scroll content, or directly under the root when the
    // layout has no scroll view.
    engine::Transform* fields = content() ? content()->gameObject()->transform() : root;
    auto field = [&](const char* name, const std::string& title, NIFType mode) {
        auto f = std::make_unique<NoticeInputField>(fields->Find(name), title, mode);
        // The per-frame checks set the marks; typing leaves them alone.
        f->InputClearNotice = false;
        return f;
    };
    if_cardnumber = field("InputField_Number", LanguageHelper::GetString("card_number", ""),
                          NIFType::CardNumber);
    if_carddate = field("InputField_Date", LanguageHelper::GetString("card_valid_thru", ""),
                        NIFType::CreditDate);
    if_cardcvc = field("InputField_CVC", LanguageHelper::GetString("card_cvc", ""), NIFType::CVC);
    if_firstname = field("InputField_First", LanguageHelper::GetString("card_first_name", ""),
                         NIFType::EnName);
    if_lastname =
        field("InputField_Last", LanguageHelper::GetString("card_last_name", ""), NIFType::EnName);
    if_email =
        field("InputField_Email", LanguageHelper::GetString("card_email", ""), NIFType::Email);

    // The listeners hold this reference and test it on each click, so a click that arrives after
    // the form is gone does nothing.
    engine::Ref<CreditCardUI> self(this);
    auto hook = [&](engine::GameObject* go, void (CreditCardUI::*method)()) -> engine::Button* {
        auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
        if (button) {
            button->onClick.AddListener([self, method] {
                if (self) (self.get()->*method)();
            });
        }
        return button;
    };
    btn_confirm = hook(Child(root, "No_Main/OnConfirm"), &CreditCardUI::OnConfirm);
    engine::Transform* cvc = if_cardcvc->transform();
    hook(Child(cvc, "Title/HelpBtn"), &CreditCardUI::ShowFloatCVC);
    // This object is shown and hidden together with the CVC bubble; a click on it closes the
    // bubble.
    gob_ClickCVC = Child(root, "ClickCVC");
    hook(gob_ClickCVC, &CreditCardUI::HideFloatCVC);
    if (engine::GameObject* bubble = Child(cvc, "FloatCVC"))
        tf_floatCVC = bubble->GetComponent<engine::RectTransform>();
    closeBtn = hook(Child(root, "No_Main/_OnClose_"), &CreditCardUI::OnCloseBtn);
    // An incomplete layout is logged and not fatal: later code tests btn_confirm and scrollRect
    // before using them.
    if (!btn_confirm || !closeBtn || !scrollRect)
        DebugLog::LogError("CreditCardUI: the form's layout is incomplete");

    HideBubbleNow();
    FillRoutes();
    gameObject()->SetActive(false);
}

// Publishes show and close as shared callbacks, so other panels can reach the form without holding
// it. A form that wakes later overwrites them, and routesOwner_ then names that later form.
void CreditCardUI::FillRoutes() {
    engine::Ref<CreditCardUI> self(this);
    PanelRoutes& routes = PanelRoutes::Get();
    routes.showCreditCard = [self](const NetWork::Commodity& c) {
        if (self) self->Show(c);
    };
    routes.closeCreditCard = [self] {
        if (self) self->CloseUI();
    };
    routesOwner_ = this;
}

void CreditCardUI::OnDestroy() {
    EmptyFields();
    noCoreDumps_.reset();
    // Only the form that filled the routes last may empty them; otherwise destroying an older form
    // would cut off the newer one.
    if (routesOwner_ != this) return;
    routesOwner_ = nullptr;
    PanelRoutes::Get().showCreditCard = nullptr;
    PanelRoutes::Get().closeCreditCard = nullptr;
}

// Input is held under this form's pointer while the form is shown, and OnDisable gives it back
// under the same key.
void CreditCardUI::OnEnable() {
    GameState::shared().HoldInput(this, true);
    // The guard lives from here until OnDisable or OnDestroy, which covers the time the fields can
    // hold card data. Both of those wipe the fields before they drop it.
    if (!noCoreDumps_) noCoreDumps_.emplace();
    OnRefreshUI();
}

void CreditCardUI::OnDisable() {
    // The pending round leaves a claimed order alone, so a form that hides while its order is in
    // the browser has to give the claim back.
    if (IsBrowserMode && launchCreditCardPayResponse)
        PendingOrderWatcher::Release(launchCreditCardPayResponse->data.order_no);
    GameState::shared().HoldInput(this, false);
    EmptyFields();
    noCoreDumps_.reset();
}

void CreditCardUI::Show(const NetWork::Commodity& _commodity) {
    // An order left in the system browser goes back to the pending round.
    if (IsBrowserMode && launchCreditCardPayResponse)
        PendingOrderWatcher::Release(launchCreditCardPayResponse->data.order_no);
    // Cleared so that the next return to the game does not start a query for the earlier order.
    IsBrowserMode = false;
    commodity = _commodity;
    // A nonempty text makes ClosePanel go back to the deposit panel; CloseUI and Confirmed empty
    // it to prevent that.
    backShowUI = "DepositInfoUI";
    if (gameObject()->activeSelf()) {
        OnRefreshUI();  // shown again while open: still a fresh form
    } else {
        // On this path OnEnable does the refresh.
        gameObject()->SetActive(true);
    }
}

void CreditCardUI::EmptyFields() {
    for (auto* f :
         {&if_cardnumber, &if_carddate, &if_cardcvc, &if_firstname, &if_lastname, &if_email}) {
        if (*f) (*f)->Wipe();
    }
    // The checks and the formatting ran on copies in deeper frames of this stack.
    engine::SecretMemory::ScrubStack();
}

void CreditCardUI::OnRefreshUI() {
    EmptyFields();
    // The checks run every frame, but the form is drawn before its next one:
    // an emptied form must not show the button a filled one left enabled.
    checkCount = CheckAll();
    if (btn_confirm) {
        btn_confirm->gameObject()->SetActive(true);
        // Six is the number of rows in CheckAll. A field added there needs the same change here,
        // in Update and in OnConfirm_PayC.
        btn_confirm->interactable = checkCount == 6;
    }
    ShowPack();
}

void CreditCardUI::ShowPack() {
    // What is bought and for how much, where the buyer types the card.
    const std::string price = LanguageHelper::Money(HelperFuncs::AutoDoubleCash(commodity.amount));
    // The pieces looked up in this method are optional: a layout without one skips that part.
    if (engine::GameObject* second = Child(transform(), "No_Main/Pack/Icon2"))
        second->SetActive(PackLabel::IsDoubleCoins(commodity));
    if (engine::GameObject* name = Child(transform(), "No_Main/Pack/Name")) {
        if (auto* text = name->GetComponent<engine::Text>())
            text->text = PackLabel::Name(commodity) + "  ·  " + price;
    }
    if (btn_confirm) {
        if (engine::GameObject* label = Child(btn_confirm->transform(), "Label")) {
            if (auto* text = label->GetComponent<engine::Text>())
                text->text = LanguageHelper::Format("pay_price", price, "Pay {0}");
        }
    }
}

// Hides the form, then shows the deposit panel again with the same pack unless backShowUI is
// empty.
void CreditCardUI::ClosePanel() {
    gameObject()->SetActive(false);
    if (backShowUI.empty()) return;
    // The route is null while no deposit panel has filled it; the form then just stays closed.
    if (auto& show = PanelRoutes::Get().showDeposit) {
        show(commodity);
    } else {
        DebugLog::LogWarning("CreditCardUI: no deposit panel to return to");
    }
}

// Closes without going back: with backShowUI empty, ClosePanel returns before it reaches the
// deposit route.
void CreditCardUI::CloseUI() {
    backShowUI = "";
    ClosePanel();
}

// Runs each field's own check and returns how many passed, from 0 to 6. Five valid fields and an
// empty email give 5, so the confirm button stays disabled.
int CreditCardUI::CheckAll() {
    struct Row {
        NoticeInputField* field;
        bool (NoticeInputField::*check)(bool);
    };
    const Row rows[] = {
        {if_cardnumber.get(), &NoticeInputField::CheckCardNumber},
        {if_carddate.get(), &NoticeInputField::CheckDateLen7},
        {if_cardcvc.get(), &NoticeInputField::CheckCVC},
        {if_firstname.get(), &NoticeInputField::CheckFirstName},
        {if_lastname.get(), &NoticeInputField::CheckLastName},
        {if_email.get(), &NoticeInputField::CheckEmail},
    };
    int passed = 0;
    for (const Row& row : rows) {
        if (!row.field) continue;
        if (row.field->Value().empty()) {
            // An empty field does not count as passed, but its notice is cleared, so an untouched
            // form shows no errors.
            if (row.field->noticePanel) row.field->noticePanel->Clear();
        } else if ((row.field->*row.check)(true)) {
            ++passed;
        }
    }
    return passed;
}

// Counting again every frame lets the button follow the typing without listeners on the fields.
void CreditCardUI::Update() {
    checkCount = CheckAll();
    if (btn_confirm) btn_confirm->interactable = checkCount == 6;
}

void CreditCardUI::OnConfirm_PayC() {
    // The button is enabled only while all six pass; a call from elsewhere is held to it too.
    if (CheckAll() != 6) {
        DebugLog::LogWarning("OnConfirm_PayC: the card form is not complete");
        return;
    }
    NetWork::DepositChargeData chargeData;
    chargeData.name = "credit_card";
    chargeData.method = "";
    chargeData.merchant_id = "";
    // Each confirm gets a new id. It names the order in OrderBook until the center answers, and
    // RecordOrderNo then ties it to the center's number.
    chargeData.app_order_id = HelperFuncs::GenerateOrderId(HelperFuncs::GetUserId());
    chargeData.amount = commodity.amount;
    chargeData.call_back_url = callBackUrl;
    chargeData.currency = "USD";
    chargeData.charge_id = commodity.id;
    LaunchCharge_PayC(chargeData);
}

// Nothing is sent unless there is a transport, the address is acceptable, no launch is under way
// and the pending record is written. The card texts are read straight from the fields near the
// end, so nothing before that may wipe them.
void CreditCardUI::LaunchCharge_PayC(const NetWork::DepositChargeData& chargeData) {
    if (!PayCenterHttpManager::Instance()) {
        DebugLog::LogWarning("OnConfirm_PayC: no payment-center transport; nothing sent");
        HelperFuncs::ShowNotification(kFailed);
        return;
    }
    const std::string address = PayCenterHttpManager::APIURL + "/" + kLaunchApi;
    // Checked before the order is recorded, so a refusal here leaves no pending order behind.
    if (!platform::IsSecureOrLoopback(address)) {
        DebugLog::LogWarning(
            Orange("OnConfirm_PayC: card details go only over HTTPS or to this "
                   "machine; refused to send them to " +
                   PayCenterHttpManager::APIURL));
        HelperFuncs::ShowNotification(kFailed);
        return;
    }
    // The transport would drop it: no second order while the first is on its way.
    if (PayCenterHttpManager::uniqueAPIs.contains(kLaunchApi)) return;

    // Pending before it is sent, so a game killed after the send still asks
    // about it; an order that cannot be kept on disk is not sent at all.
    if (!OrderBook::RecordPending({chargeData.app_order_id, "", commodity, OrderBook::kCard,
                                   chargeData.call_back_url, chargeData.currency, ""})) {
        HelperFuncs::ShowNotification(kNotKeptNotice);
        return;
    }
    engine::Ref<CreditCardUI> self(this);
    // The callback runs after this method has returned, so it keeps its own copy of chargeData. It
    // settles OrderBook first and touches the form only after that, which keeps the record right
    // even when the form is gone.
    auto request = std::make_shared<LaunchCreditCardRequest>([self,
                                                              chargeData](const std::string& text) {
        auto answer = PayCenterResponse::ToObject<LaunchCreditCardResponse>(text);
        // A malformed number is blanked, so the code below treats the answer like one that came
        // without a number.
        if (!answer->data.order_no.empty() && !OrderBook::IsOrderNumber(answer->data.order_no)) {
            DebugLog::LogError("OnConfirm_PayC: the answer's order number was refused");
            answer->data.order_no.clear();
        }
        const std::string& orderNo = answer->data.order_no;
        if (!orderNo.empty()) {
            OrderBook::RecordOrderNo(chargeData.app_order_id, orderNo, answer->data.step);
        } else if (OrderBook::CenterRefused(*answer)) {
            // Refused in the center's own words without a number: no order was made.
            // Any other answer without one (an HTTP error, no answer) may hide
            // an order: it stays pending, asked about by the game's name.
            OrderBook::DropPending(chargeData.app_order_id);
        }
        if (!self) return;  // the pending-order round settles it
        self->launchCreditCardPayResponse = answer;
        // A success with neither a number nor a step gives nothing to follow. One with a step but
        // no number goes on, and the step decides what happens.
        if (!answer->IsFailed() && orderNo.empty() && answer->data.step.empty()) {
            DebugLog::LogWarning(Orange("OnConfirm_PayC: status=1 but the answer names no order"));
            HelperFuncs::ShowNotification(kFailed);
            return;
        }
        if (!answer->IsFailed()) {
            DebugLog::Log(std::string(DebugLog::Deposit) + "OnConfirm_PayC.order_no => " + orderNo +
                          std::string(DebugLog::End));
            self->OnSelectChargeStep_PayC(chargeData);
            return;
        }
        DebugLog::Log(Orange("OnConfirm_PayC: status=" + std::to_string(answer->Status()) + " " +
                             answer->ErrorString()));
        // A failed launch that still names an order is queried, because that order may have gone
        // through. Without a number, ConfirmCommit_PayC only shows the failure notice.
        self->ConfirmCommit_PayC(orderNo);
    });
    // The date goes out as two parameters: "12/27" is sent as month "12" and year "2027".
    const auto [month, year] = MonthAndYear(if_carddate->Value());
    request->AddParam("app_order_id", chargeData.app_order_id);
    request->AddParam("amount", chargeData.amount);
    request->AddParam("callback_url", chargeData.call_back_url);
    request->AddParam("currency", chargeData.currency);
    request->AddParam("country", "US");
    request->AddParam("card_number", if_cardnumber->ToCardNumber());
    request->AddParam("cvc", if_cardcvc->Value());
    request->AddParam("year", year);
    request->AddParam("month", month);
    request->AddParam("first_name", if_firstname->Value());
    request->AddParam("last_name", if_lastname->Value());
    request->AddParam("email", if_email->Value());
    request->AddParam("white_list", "");
    request->SetWaitName(kWaitName);
    request->Post();
}

// Acts on the step the center chose: "complete" queries at once, while "webview" and "browser"
// send the buyer to a page first. An unknown step is only logged, and the pending record made at
// launch stays.
void CreditCardUI::OnSelectChargeStep_PayC(const NetWork::DepositChargeData& chargeData) {
    if (!launchCreditCardPayResponse) return;
    const auto& data = launchCreditCardPayResponse->data;
    if (data.step == "wait_form") {
        HelperFuncs::ShowNotification(kFailed);
    } else if (data.step == "webview") {
        WebViewParams params;
        params.deposite_type = "credit_card";
        params.charge_id = chargeData.charge_id;
        // order_id is the game's own id; order_no is the number the center gave.
        params.order_id = chargeData.app_order_id;
        params.order_no = data.order_no;
        params.url = data.url;
        params.currency = chargeData.currency;
        params.sub_string = data.monitor.sub_string;
        params.javascripts = data.HelperToJavaScript();
        if (auto& show = PanelRoutes::Get().showWebView) {
            show(commodity, params);
        } else {
            DebugLog::LogWarning("CreditCardUI: no payment web view to open the card page in");
        }
    } else if (data.step == "complete") {
        ConfirmCommit_PayC(data.order_no);
    } else if (data.step == "browser") {
        // OnApplicationPause acts only while this flag is set, so it is set before the page opens
        // and the game can lose the foreground.
        IsBrowserMode = true;
        // The return to the game asks about it here; the pending round leaves it alone.
        PendingOrderWatcher::Claim(data.order_no);
        if (!platform::UrlOpener::Current().Open(data.url))
            DebugLog::LogWarning("CreditCardUI: the system browser did not take the card page");
    } else {
        DebugLog::Log("OnSelectChargeStep_PayC: nothing to do for step " + data.step);
    }
}

// Asks about the order when the player comes back from the system browser. The flag is cleared
// before the query, so one trip to the browser starts one query and later pauses start none.
void CreditCardUI::OnApplicationPause(bool paused) {
    if (paused || !IsBrowserMode || !launchCreditCardPayResponse) return;
    IsBrowserMode = false;
    ConfirmCommit_PayC(launchCreditCardPayResponse->data.order_no);
}

void CreditCardUI::ConfirmCommit_PayC(const std::string& order_no) {
    // Without a number there is nothing to ask about. The buyer sees the notice, and the pending
    // record is not touched here.
    if (order_no.empty()) {
        DebugLog::Log("ConfirmCommit_PayC order_no = null");
        HelperFuncs::ShowNotification(kFailed);
        return;
    }
    engine::Ref<CreditCardUI> self(this);
    // On a carrier that outlives the form: closing the form while the query
    // waits its turn must not leave a paid order uncredited until the next start.
    TaskRunner::StartTask(QueryWhenFree(self, order_no, commodity));
}

// Looks once per frame until no order query is under way, then sends this one. The parameters are
// taken by value because the coroutine outlives its caller and references would dangle. The form
// may be gone after the wait, so self is tested before use.
engine::Task CreditCardUI::QueryWhenFree(engine::Ref<CreditCardUI> self, std::string order_no,
                                         NetWork::Commodity bought) {
    while (PayCenterHttpManager::uniqueAPIs.contains(kQueryApi)) co_await engine::NextFrame{};
    // Checked after the wait, not before it: the query that was in the way may have been for this
    // same order.
    if (OrderBook::IsCredited(order_no)) {
        // The pending round asked first and credited it.
        PendingOrderWatcher::Release(order_no);
        if (self) self->Confirmed();
        co_return;
    }
    SendQuery(self, order_no, bought);
}

void CreditCardUI::SendQuery(engine::Ref<CreditCardUI> self, const std::string& order_no,
                             const NetWork::Commodity& bought) {
    auto request = std::make_shared<QueryOrderRequest>(
        order_no, [self, order_no, bought](const std::string& text) {
            // The claim is given back whatever the answer says, so the pending round can take up
            // an order that is still open.
            PendingOrderWatcher::Release(order_no);
            auto response = PayCenterResponse::ToObject<QueryOrderResponse>(text);
            // With the form alive the answer also drives its notices and closing; without it, only
            // a paid order still needs work.
            if (self) {
                self->OnQueryAnswer(order_no, bought, *response);
            } else if (!response->IsFailed() && response->data.IsPaid()) {
                Credit(order_no, bought, *response);  // no form left to close
            }
        });
    request->SetWaitName(kWaitName);
    request->Get();
}

// Splits the answer three ways: the query failed, the order is paid, or it is not paid. A failed
// query says nothing about the order itself, so the pending record is kept.
void CreditCardUI::OnQueryAnswer(const std::string& order_no, const NetWork::Commodity& bought,
                                 const QueryOrderResponse& response) {
    if (response.IsFailed()) {
        HelperFuncs::ShowNotification(kFailed);
        ChargeFailed(response);
        return;
    }
    if (response.data.IsPaid()) {
        // The form closes only when Credit accepts the answer; a refused one leaves it open under
        // the failure notice.
        if (Credit(order_no, bought, response)) Confirmed();
        return;
    }
    ConfirmResult_PayC(order_no, response);
}

// Checks a paid answer against the order number and the pack before the hub is told. It needs no
// form, so SendQuery can call it after the form is destroyed. The pack was copied when the query
// began, so showing another one meanwhile does not change what is credited.
bool CreditCardUI::Credit(const std::string& order_no, const NetWork::Commodity& bought,
                          const QueryOrderResponse& response) {
    // An empty text means no problem was found; any other text is the reason and goes to the log
    // only.
    if (std::string problem = OrderBook::PaidAnswerProblem(order_no, bought, response.data);
        !problem.empty()) {
        DebugLog::LogError("CreditCardUI: a paid answer for order " + order_no +
                           " refused: " + problem);
        HelperFuncs::ShowNotification(kFailed);
        return false;
    }
    if (FunctionDefine* hub = FunctionDefine::Instance()) hub->OnChargeSucc(order_no, bought);
    return true;
}

void CreditCardUI::ConfirmResult_PayC(const std::string& order_no,
                                      const QueryOrderResponse& response) {
    if (response.data.IsPaid()) {
        if (Credit(order_no, commodity, response)) Confirmed();
        return;
    }
    // The error object may be absent; the log line then shows empty values for its two fields.
    const auto& error = response.error;
    DebugLog::Log(Orange("ConfirmResult: status=" + std::to_string(response.data.status) +
                         " error_code=" + (error ? std::to_string(error->error_code) : "") +
                         " tips_msg=" + (error ? error->error_msg : "")));
    HelperFuncs::ShowNotification(PaymentNotice::ForUnpaid(response.data.status, true, false));
    ChargeFailed(response);
    // A refused or cancelled order is over; one still open stays for the pending-order round.
    const auto status = static_cast<QueryOrderState>(response.data.status);
    if (status == QueryOrderState::PayFailed || status == QueryOrderState::PayCancel)
        OrderBook::DropPending(order_no);
}

// Ends a credited purchase. backShowUI has to be emptied before ClosePanel, or the buyer would
// land on the deposit panel again.
void CreditCardUI::Confirmed() {
    backShowUI = "";
    EmptyFields();
    ClosePanel();
}

// Opens the CVC help bubble, which closes by itself: 0.3 s to grow, 2 s of waiting and 0.2 s to
// shrink, about 2.5 s in all.
void CreditCardUI::ShowFloatCVC() {
    if (!tf_floatCVC) return;
    engine::GameObject* bubble = tf_floatCVC->gameObject();
    if (gob_ClickCVC) gob_ClickCVC->SetActive(true);
    bubble->SetActive(true);
    // Stops a run already under way, so a second press starts over and the earlier closing tween
    // does not cut it short.
    engine::Tween::StopAll(bubble);
    // Height starts at zero because the tween below scales only Y, from 0 to 1.
    bubble->transform()->SetLocalScale({1, 0, 1});
    engine::Ref<CreditCardUI> self(this);
    engine::Ref<engine::GameObject> target(bubble);
    engine::Tween::ScaleY(bubble, 1, 0.3f)
        .SetEase(engine::Ease::OutBack)
        .SetDecorative()
        .OnComplete([self, target] {
            // The bubble may be destroyed while it grows, so it is tested before the closing tween
            // starts on it.
            if (!target) return;
            engine::Tween::ScaleY(target, 0, 0.2f)
                .SetDelay(2.0f)
                .SetEase(engine::Ease::InBack)
                .SetDecorative()
                .OnComplete([self] {
                    if (self) self->HideBubbleNow();
                });
        });
}

// Closes the bubble early. The running tweens are stopped first, so the opening one does not pull
// against the shrink.
void CreditCardUI::HideFloatCVC() {
    if (!tf_floatCVC) return;
    engine::GameObject* bubble = tf_floatCVC->gameObject();
    engine::Tween::StopAll(bubble);
    engine::Ref<CreditCardUI> self(this);
    engine::Tween::ScaleY(bubble, 0, 0.2f)
        .SetEase(engine::Ease::InBack)
        .SetDecorative()
        .OnComplete([self] {
            if (self) self->HideBubbleNow();
        });
}

// The bubble and its click area are switched off together; an area left active would go on taking
// clicks with no bubble to close.
void CreditCardUI::HideBubbleNow() {
    if (tf_floatCVC) tf_floatCVC->gameObject()->SetActive(false);
    if (gob_ClickCVC) gob_ClickCVC->SetActive(false);
}

}  // namespace pipfold
