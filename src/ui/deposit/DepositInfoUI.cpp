/*
 * Shows what the buyer is about to purchase and carries a PayPal payment from the button press to
 * its result. Show stores the commodity, and a press goes either to the payment center or to the
 * game's own server. Both paths record the order as pending in OrderBook before posting, so an
 * order whose answer is lost can still be asked about. The answer then opens a web view or, on the
 * center's path, may lead straight to an order query, whose result Confirm turns into a credit or
 * a failure notice. Other panels reach this one through PanelRoutes.
 */
#include "ui/deposit/DepositInfoUI.h"

#include <utility>

#include "base/engine/GameObject.h"
#include "base/engine/Task.h"
#include "base/engine/Transform.h"
#include "base/net/paycenter/LaunchPaypalRequest.h"
#include "base/net/paycenter/LaunchPaypalResponse.h"
#include "base/net/paycenter/PayCenterHttpManager.h"
#include "base/net/paycenter/QueryOrderRequest.h"
#include "base/net/paycenter/QueryOrderResponse.h"
#include "base/net/server/ChargeCreateRequest.h"
#include "base/net/server/HttpRespCode.h"
#include "base/net/server/ServerHttpManager.h"
#include "base/payment/FunctionDefine.h"
#include "base/platform/UrlOpener.h"
#include "base/util/DebugLog.h"
#include "base/util/HelperFuncs.h"
#include "core/GameState.h"
#include "core/flow/TaskRunner.h"
#include "core/text/LanguageHelper.h"
#include "ui/deposit/pack/PackLabel.h"
#include "ui/deposit/routes/PanelRoutes.h"
#include "ui/deposit/routes/WebViewParams.h"
#include "ui/social/ShareManager.h"
#include "ui/store/iap/OrderBook.h"

namespace pipfold {

using NetWorkPayC::LaunchPaypalRequest;
using NetWorkPayC::LaunchPaypalResponse;
using NetWorkPayC::PayCenterHttpManager;
using NetWorkPayC::PayCenterResponse;
using NetWorkPayC::QueryOrderRequest;
using NetWorkPayC::QueryOrderResponse;
using NetWorkPayC::QueryOrderState;

namespace {

// Fills the numbered marks in turn, each at its first occurrence: "status={0} code={1}" with 2 and
// 7 becomes "status=2 code=7". A value without a mark is dropped, and a mark without a value stays
// in the text.
std::string Format(std::string text, std::initializer_list<std::string> values) {
    int i = 0;
    for (const std::string& value : values) {
        const std::string mark = "{" + std::to_string(i++) + "}";
        if (auto at = text.find(mark); at != std::string::npos)
            text.replace(at, mark.size(), value);
    }
    return text;
}

void Failed() {
    HelperFuncs::ShowNotification(DepositInfoUI::kFailedNotice);
}

// An order the centre says has ended without a payment is settled; one still
// created or paying stays pending, so a payment finished later is still credited.
bool Ended(std::int32_t state) {
    // The state arrives as a plain integer, so the enumerators are cast for the comparison; a
    // number matching neither counts as not ended and keeps the order pending.
    return state == static_cast<std::int32_t>(QueryOrderState::PayFailed) ||
           state == static_cast<std::int32_t>(QueryOrderState::PayCancel);
}

void ShowWebView(const NetWork::Commodity& bought, const WebViewParams& params) {
    if (auto& show = PanelRoutes::Get().showWebView) {
        show(bought, params);
    } else {
        // Only the buyer is told here. The order was recorded before the request went out and is
        // not dropped.
        DebugLog::LogWarning("DepositInfoUI: no payment web view in the scene");
        Failed();
    }
}

// The request is taken by value so that the coroutine itself keeps it alive while it waits, after
// the caller has returned. It looks again each frame until no query with the same api is under
// way.
engine::Task GetWhenFree(std::shared_ptr<QueryOrderRequest> query) {
    while (PayCenterHttpManager::uniqueAPIs.contains(query->api)) co_await engine::NextFrame{};
    query->Get();
}

}  // namespace

void DepositInfoUI::_Awake() {
    engine::Ref<DepositInfoUI> self(this);
    if (engine::Transform* info = transform()->Find("No_Main/Info")) {
        if (engine::Transform* value = info->Find("Amount/Value"))
            text_amount = value->gameObject()->GetComponent<engine::Text>();
        // Used only during this call, so it may capture by reference; the listener it adds
        // outlives the call and therefore holds its own copies of self and key. A path missing
        // from the scene leaves the button unset.
        auto channel = [&](const char* path, const char* key, engine::Ref<engine::Button>& button) {
            engine::Transform* t = info->Find(path);
            if (!t) return;
            button = t->gameObject()->GetComponent<engine::Button>();
            // Actions the scene set on the channel buttons stay.
            if (button)
                button->onClick.AddListener([self, key] {
                    if (self) self->OnCharge(key);
                });
            t->gameObject()->SetName(key);
        };
        channel("Channels/OnPaypal", channel_key_paypal, OnPaypal);
        channel("Channels/OnCredit", channel_key_credit_card, OnCredit);
    }
    if (engine::Transform* name = transform()->Find("No_Main/Pack/Name"))
        text_pack = name->gameObject()->GetComponent<engine::Text>();
    // Unlike the channel buttons, these lose the actions they had before, so a press runs the
    // given method alone.
    auto own = [&](const char* path, engine::Ref<engine::Button>& button,
                   void (DepositInfoUI::*action)()) {
        engine::Transform* t = transform()->Find(path);
        if (!t) return;
        button = t->gameObject()->GetComponent<engine::Button>();
        if (!button) return;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self, action] {
            if (self) (self.get()->*action)();
        });
    };
    own("No_Main/OnClose", closeBtn, &DepositInfoUI::OnCloseBtn);
    own("No_Main/Contact/Button", contactUsBtn, &DepositInfoUI::OnContactUsBtn);

    PanelRoutes& routes = PanelRoutes::Get();
    routes.showDeposit = [self](const NetWork::Commodity& c) {
        if (self) self->Show(c);
    };
    routes.closeDeposit = [self](bool isRealClose) {
        if (self) self->ClosePanel(isRealClose);
    };
    routesOwner_ = this;
    // Hidden last, once the buttons are wired and the routes are set, so that showDeposit can
    // bring the panel back.
    gameObject()->SetActive(false);
}

void DepositInfoUI::OnDestroy() {
    // Only the panel recorded as owner clears the routes, so one that does not own them leaves
    // them working.
    if (routesOwner_ != this) return;
    routesOwner_ = nullptr;
    PanelRoutes::Get().showDeposit = nullptr;
    PanelRoutes::Get().closeDeposit = nullptr;
}

void DepositInfoUI::OnEnable() {
    // The hold is taken in this panel's name and OnDisable gives it back under the same name; the
    // two must stay paired or input would remain held after the panel closes.
    GameState::shared().HoldInput(this, true);
    UpdateUI();
}

void DepositInfoUI::OnDisable() {
    GameState::shared().HoldInput(this, false);
}

void DepositInfoUI::Show(const NetWork::Commodity& shown) {
    // Stored before activation because OnEnable already draws from commodity; the other order
    // would draw the previous purchase first. The UpdateUI call below also refreshes a panel that
    // is already open.
    commodity = shown;
    gameObject()->SetActive(true);
    UpdateUI();
}

void DepositInfoUI::ClosePanel(bool /*isRealClose*/) {
    gameObject()->SetActive(false);
}

void DepositInfoUI::UpdateUI() {
    if (text_amount) {
        // The displayed amount passes through AutoDoubleCash, while the order sent by
        // PaypalChargeData carries commodity.amount unchanged. The two figures must not be
        // swapped.
        text_amount->text = LanguageHelper::Money(HelperFuncs::AutoDoubleCash(commodity.amount));
    }
    if (text_pack) {
        text_pack->text = PackLabel::Name(commodity);
        if (engine::Transform* second = transform()->Find("No_Main/Pack/Icon2"))
            second->gameObject()->SetActive(PackLabel::IsDoubleCoins(commodity));
    }
}

NetWork::DepositChargeData DepositInfoUI::PaypalChargeData() const {
    NetWork::DepositChargeData data;
    data.name = channel_key_paypal;
    // The order id is made here, at each press, and is the name under which the order is recorded
    // before either backend has given it a number.
    data.app_order_id = HelperFuncs::GenerateOrderId(HelperFuncs::GetUserId());
    data.amount = commodity.amount;
    data.call_back_url = "http://";
    data.currency = "USD";
    data.charge_id = commodity.id;
    return data;
}

void DepositInfoUI::OnCharge(const std::string& channel_key) {
    if (channel_key == channel_key_paypal) {
        const FunctionDefine* hub = FunctionDefine::Instance();
        // A scene without the hub also pays through the payment center; the game's own server is
        // used only when a hub exists and its isPayCenter is off.
        if (!hub || hub->isPayCenter) {
            LaunchPaypalCharge_PayC(PaypalChargeData());
        } else {
            OnPaypalCharge_BS(PaypalChargeData());
        }
    } else if (channel_key == channel_key_credit_card) {
        // Without a card form the buyer stays here rather than facing nothing.
        if (auto& show = PanelRoutes::Get().showCreditCard) {
            show(commodity);
            ClosePanel(true);
        } else {
            DebugLog::LogWarning("DepositInfoUI: no card form in the scene");
        }
    }
}

void DepositInfoUI::SendServiceEmail() {
    platform::UrlOpener::Current().Open(ShareManager::SupportMailAddress());
}

void DepositInfoUI::LaunchPaypalCharge_PayC(const NetWork::DepositChargeData& chargeData) {
    engine::Ref<DepositInfoUI> self(this);
    // A copy, because the panel may be showing another commodity by the time the answer comes; the
    // result must be settled against what was actually ordered.
    const NetWork::Commodity bought = commodity;
    auto request =
        std::make_shared<LaunchPaypalRequest>([self, chargeData, bought](const std::string& text) {
            // If the panel has gone, the answer is not processed here and the order stays pending.
            if (self) self->OnLaunchResult(chargeData, bought, text);
        });
    // The transport drops a second launch while one is under way without a
    // word; a press then would leave an order that is never sent.
    if (PayCenterHttpManager::uniqueAPIs.contains(request->api)) {
        DebugLog::LogWarning(
            "DepositInfoUI: a PayPal launch is under way; this press waits for it");
        return;
    }
    request->SetWaitName("DepositInfoUI");
    request->AddParam("app_order_id", chargeData.app_order_id);
    request->AddParam("amount", chargeData.amount);
    request->AddParam("callback_url", chargeData.call_back_url);
    request->AddParam("currency", chargeData.currency);
    // Pending before it is sent: a game killed after the send still asks about
    // it. An order that cannot be kept on disk is not sent at all.
    if (!OrderBook::RecordPending({chargeData.app_order_id, "", bought, OrderBook::kPaypal,
                                   chargeData.call_back_url, chargeData.currency, ""})) {
        HelperFuncs::ShowNotification(kNotKeptNotice);
        return;
    }
    // Posting comes after the check for a launch under way and after the record is kept. Either of
    // those returns early, and then no order leaves the game.
    request->Post();
}

void DepositInfoUI::OnLaunchResult(const NetWork::DepositChargeData& chargeData,
                                   const NetWork::Commodity& bought, const std::string& text) {
    auto response = PayCenterResponse::ToObject<LaunchPaypalResponse>(text);
    // The status may be absent from the answer, so it is tested before it is read; absent counts
    // as not launched, just like any value but 1.
    const bool launched = response->status && *response->status == 1;
    if (!launched || !OrderBook::IsOrderNumber(response->data.order_no)) {
        // A centre that refused in its own words made no order. Any other
        // failure (no answer, an HTTP error, an unreadable answer, an accepted
        // one without a valid number) may hide an order: it stays pending.
        if (OrderBook::CenterRefused(*response)) OrderBook::DropPending(chargeData.app_order_id);
        Failed();
        DebugLog::Log(Format(
            "{0}LaunchPaypalCharge_PayC: status={1} {2}</color>",
            {std::string(DebugLog::DepositError),
             response->status ? std::to_string(*response->status) : "", response->ErrorString()}));
        return;
    }
    const LaunchPaypalResponse::Data& data = response->data;
    DebugLog::Log("<color=purple>LaunchPaypalCharge_PayC.order_no => " + data.order_no +
                  "</color>");
    // Recorded before the step is looked at, so the center's number is handed to the order book
    // whichever branch follows.
    OrderBook::RecordOrderNo(chargeData.app_order_id, data.order_no, data.step);
    if (data.step == "webview") {
        WebViewParams params;
        params.deposite_type = channel_key_paypal;
        params.charge_id = chargeData.charge_id;
        params.order_id = chargeData.app_order_id;
        params.order_no = data.order_no;
        params.url = data.url;
        params.currency = chargeData.currency;
        params.sub_string = data.monitor.sub_string;
        ShowWebView(bought, params);
    } else if (data.step == "complete") {
        // No page is needed for this step, but it is not taken as proof of payment: the credit
        // still waits for the order query.
        QueryOrder(data.order_no, bought);
    } else {
        // No page opens and no query starts for a step not known here; the order remains pending
        // under the number just recorded.
        DebugLog::LogError("paypal: the payment center answered with an unexpected step: " +
                           data.step);
    }
}

void DepositInfoUI::ConfirmCommitPaypalCharge_PayC(const std::string& order_no) {
    // Takes the commodity the panel holds at the time of the call as the one bought, so it must be
    // called before another is shown.
    QueryOrder(order_no, commodity);
}

void DepositInfoUI::QueryOrder(const std::string& order_no, const NetWork::Commodity& bought) {
    engine::Ref<DepositInfoUI> self(this);
    // The callback carries the order number and the commodity with it, so the result does not
    // depend on what the panel shows when it arrives.
    auto request = std::make_shared<QueryOrderRequest>(
        order_no, [self, order_no, bought](const std::string& text) {
            if (self) self->OnQueryResult(order_no, bought, text);
        });
    request->SetWaitName("DepositInfoUI");
    // The transport asks about one order at a time and drops a second query
    // silently: while the pending orders are being asked about, this one waits
    // its turn (on a carrier that outlives the panel being hidden).
    TaskRunner::StartTask(GetWhenFree(std::move(request)));
}

void DepositInfoUI::OnQueryResult(const std::string& order_no, const NetWork::Commodity& bought,
                                  const std::string& text) {
    auto response = PayCenterResponse::ToObject<QueryOrderResponse>(text);
    if (response->IsFailed()) {
        // The order's fate is unknown: it stays pending for the next round.
        Failed();
        // The hub is told of the failure with code 0 and an empty message when the answer holds no
        // error object.
        if (FunctionDefine* hub = FunctionDefine::Instance()) {
            hub->OnChargeFailed(bought, response->error ? response->error->error_code : 0,
                                response->error ? response->error->error_msg : "", false);
        }
        return;
    }
    Confirm(order_no, bought, *response);
}

void DepositInfoUI::ConfirmResultPaypalCharge_PayC(const std::string& order_id,
                                                   const QueryOrderResponse& response) {
    // The order_id given here is used as the order number against which Confirm checks a paid
    // answer, together with the panel's current commodity.
    Confirm(order_id, commodity, response);
}

void DepositInfoUI::Confirm(const std::string& order_no, const NetWork::Commodity& bought,
                            const QueryOrderResponse& response) {
    FunctionDefine* hub = FunctionDefine::Instance();
    if (response.data.IsPaid()) {
        // A paid state alone is not enough: the answer must also match this order and this
        // commodity. An answer with a problem credits nothing, leaves the panel open and does not
        // drop the pending order.
        if (std::string problem = OrderBook::PaidAnswerProblem(order_no, bought, response.data);
            !problem.empty()) {
            DebugLog::LogError("DepositInfoUI: a paid answer for order " + order_no +
                               " refused: " + problem);
            Failed();
            return;
        }
        // Credited before the panel closes, with the commodity captured at the press rather than
        // the one now shown.
        if (hub) hub->OnChargeSucc(order_no, bought);
        ClosePanel(true);
        return;
    }
    const auto& error = response.error;
    DebugLog::Log(
        Format("{0}ConfirmResult: status={1} error_code={2} tips_msg={3}</color>",
               {std::string(DebugLog::DepositError), std::to_string(response.data.status),
                error ? std::to_string(error->error_code) : "", error ? error->error_msg : ""}));
    // Only a failed or cancelled payment removes the order. The notice and the hub's failure call
    // below follow for every unpaid state, including one that may still be paid later.
    if (Ended(response.data.status)) OrderBook::DropPending(order_no);
    HelperFuncs::ShowNotification(PaymentNotice::ForUnpaid(response.data.status, false, false));
    if (hub) {
        hub->OnChargeFailed(bought, error ? error->error_code : 0, error ? error->error_msg : "",
                            false);
    }
}

void DepositInfoUI::OnPaypalCharge_BS(const NetWork::DepositChargeData& chargeData) {
    engine::Ref<DepositInfoUI> self(this);
    const NetWork::Commodity bought = commodity;
    // Copied on its own because the server's answer has to be filed under this id after
    // chargeData, a reference, may be gone.
    const std::string appOrderId = chargeData.app_order_id;
    auto request = std::make_shared<NetWork::ChargeCreateRequest>(
        chargeData.method, chargeData.name, commodity.id,
        [self, bought, appOrderId](const std::shared_ptr<NetWork::Response>& resp) {
            // Runs whether or not the panel still exists, so the order book learns the server's
            // answer even when nobody is left to show it to. It also comes before OnChargeCreated,
            // so the book is up to date when the web view opens.
            OnServerAnswer(appOrderId, resp);
            if (self) self->OnChargeCreated(bought, resp);
        });
    if (NetWork::ServerHttpManager::uniqueAPIs.contains(request->api)) {
        DebugLog::LogWarning("DepositInfoUI: a charge is being created; this press waits for it");
        return;
    }
    // The game's own name for the order, so the server can be asked about it
    // by that name when the answer never arrives.
    request->AddParam("app_order_id", appOrderId);
    // The order number is left empty since the server has not named the order yet; OnServerAnswer
    // fills it in later.
    if (!OrderBook::RecordPending(
            {appOrderId, "", bought, OrderBook::kServer, "", chargeData.currency, ""})) {
        HelperFuncs::ShowNotification(kNotKeptNotice);
        return;
    }
    request->waitName = "DepositInfoUI";
    request->Post();
}

void DepositInfoUI::OnServerAnswer(const std::string& appOrderId,
                                   const std::shared_ptr<NetWork::Response>& resp) {
    // The cast gives null for a missing answer or one of another type. Neither can supply an order
    // id, so such an order is left pending unless the server's code says it refused the request.
    auto response = std::dynamic_pointer_cast<NetWork::ChargeCreateResponse>(resp);
    if (response && response->code == 0 && !response->data.order_id.empty()) {
        if (!OrderBook::RecordOrderNo(appOrderId, response->data.order_id, response->data.step))
            DebugLog::LogError(
                "DepositInfoUI: the server's order id was refused; the order "
                "waits under the game's own name");
    } else if (resp && resp->code == NetWork::HttpRespCode::CommonErrorCode) {
        // The server refused the request itself: no order was made.
        OrderBook::DropPending(appOrderId);
    }
}

void DepositInfoUI::OnChargeCreated(const NetWork::Commodity& bought,
                                    const std::shared_ptr<NetWork::Response>& resp) {
    auto response = std::dynamic_pointer_cast<NetWork::ChargeCreateResponse>(resp);
    // An answer without a page has nothing for the buyer to pay on.
    if (!response || response->code != 0 || response->data.url.empty()) {
        Failed();
        return;
    }
    // Kept before the risk check, so it holds the latest answer that had a page, even one that is
    // then turned away.
    chargeCreateResponse = response;
    // A charge marked as in risk gets the failure notice instead of the web view, although its
    // page address is present.
    if (response->data.IsInRisk()) {
        Failed();
        return;
    }
    WebViewParams params;
    params.deposite_type = channel_key_paypal;
    params.charge_id = response->data.charge_id;
    // On this path order_id is the server's id and order_no stays empty. On the payment center's
    // path order_id is the game's own id and order_no the center's number, so code reading these
    // params must allow for both.
    params.order_id = response->data.order_id;
    params.order_no = "";
    params.url = response->data.url;
    params.sub_string = response->data.monitor.sub_string;
    ShowWebView(bought, params);
}

}  // namespace pipfold
