#include "ui/store/iap/PendingOrderWatcher.h"

#include <cmath>
#include <memory>

#include "base/engine/Ref.h"
#include "base/net/paycenter/LaunchCreditCardRequest.h"
#include "base/net/paycenter/LaunchPaypalRequest.h"
#include "base/net/paycenter/LaunchPaypalResponse.h"
#include "base/net/paycenter/PayCenterHttpManager.h"
#include "base/net/paycenter/QueryOrderRequest.h"
#include "base/net/paycenter/QueryOrderResponse.h"
#include "base/net/server/ChargeWebviewCommitRequest.h"
#include "base/net/server/ChargeWebviewCommitResponse.h"
#include "base/net/server/HttpRespCode.h"
#include "base/net/server/QueryOrderPayCRequest.h"
#include "base/net/server/QueryOrderPayCResponse.h"
#include "base/net/server/ServerHttpManager.h"
#include "base/payment/FunctionDefine.h"
#include "base/util/DebugLog.h"

namespace pipfold {

using NetWorkPayC::PayCenterHttpManager;
using NetWorkPayC::PayCenterResponse;
using NetWorkPayC::QueryOrderRequest;
using NetWorkPayC::QueryOrderResponse;
using NetWorkPayC::QueryOrderState;

namespace {

// Ends every round, also one with nothing to ask (a run can wait for it).
constexpr const char* kSettled = "pending orders: settled for now, ";

// The step of an order already asked to close in this round.
constexpr const char* kClosed = "closed";

// The payment center's words for an order it does not hold, and for a name
// its order holds for another charge.
constexpr std::int32_t kOrderNotFound = 40401;
constexpr std::int32_t kOrderConflict = 40901;

bool Ended(std::int32_t status) {
    return status == static_cast<int>(QueryOrderState::PayFailed) ||
           status == static_cast<int>(QueryOrderState::PayCancel);
}

bool NotFound(const PayCenterResponse& answer) {
    return OrderBook::CenterRefused(answer) && answer.error->error_code == kOrderNotFound;
}

void Confirm(const std::string& orderNo, const NetWork::Commodity& commodity) {
    if (FunctionDefine* hub = FunctionDefine::Instance()) hub->OnChargeSucc(orderNo, commodity);
}

}  // namespace

void PendingOrderWatcher::Claim(const std::string& orderId) {
    if (!orderId.empty()) claimed_.insert(orderId);
}

void PendingOrderWatcher::Release(const std::string& orderId) {
    claimed_.erase(orderId);
}

bool PendingOrderWatcher::Recover(bool atStart) {
    if (Recovering()) return false;
    atStart_ = atStart;
    queue_.clear();
    for (PendingOrder& order : OrderBook::Pending()) {
        if (claimed_.contains(order.app_order_id) || claimed_.contains(order.order_no)) continue;
        queue_.push_back(std::move(order));
    }
    if (queue_.empty()) {
        DebugLog::Log(std::string(kSettled) + "none to ask about");
        return false;
    }
    DebugLog::Log("pending orders: asking about " + std::to_string(queue_.size()));
    Next();
    return true;
}

void PendingOrderWatcher::Next() {
    while (!queue_.empty()) {
        const PendingOrder& order = queue_.front();
        bool sent = false;
        if (order.road == OrderBook::kServer) {
            sent = AskServer(order);
        } else if (order.order_no.empty()) {
            sent = Relaunch(order);
        } else {
            sent = Query(order);
        }
        if (sent) return;
        // The transport sends one request a path at a time and drops a second
        // silently: while a panel is asking, the rest waits for the next round.
        DebugLog::Log("pending orders: the path is busy or has no transport; the rest waits");
        queue_.clear();
    }
    DebugLog::Log(std::string(kSettled) + std::to_string(OrderBook::Pending().size()) +
                  " still waiting");
}

void PendingOrderWatcher::Done() {
    if (!queue_.empty()) queue_.erase(queue_.begin());
    Next();
}

bool PendingOrderWatcher::Query(const PendingOrder& order, bool close) {
    auto request = std::make_shared<QueryOrderRequest>(order.order_no, nullptr);
    if (close) request->AddParam("pay_status", 0);
    if (PayCenterHttpManager::uniqueAPIs.contains(request->api) ||
        !PayCenterHttpManager::Instance())
        return false;
    engine::Ref<PendingOrderWatcher> self(this);
    PendingOrder asked = order;
    if (close) asked.step = kClosed;  // asked once to close, never twice
    request->OnResult = [self, asked](const std::string& text) {
        if (self) self->OnQueryAnswer(asked, text);
    };
    request->Get();
    return true;
}

bool PendingOrderWatcher::Relaunch(const PendingOrder& order) {
    // A record of an older game names no road: asked as a card first, which
    // names whatever order the center holds under the name (another road's
    // order answers as a conflict, and is asked again as PayPal).
    const bool card = order.road == OrderBook::kCard || order.road.empty();
    std::shared_ptr<NetWorkPayC::PayCenterRequest> request;
    if (card) {
        request = std::make_shared<NetWorkPayC::LaunchCreditCardRequest>(nullptr);
    } else {
        request = std::make_shared<NetWorkPayC::LaunchPaypalRequest>(nullptr);
    }
    if (PayCenterHttpManager::uniqueAPIs.contains(request->api) ||
        !PayCenterHttpManager::Instance())
        return false;
    // The same order as first launched, under the same name; a card order
    // carries no card details (the center names the order it holds, or none).
    request->AddParam("app_order_id", order.app_order_id);
    request->AddParam("amount", order.commodity.amount);
    request->AddParam("callback_url", order.callback_url);
    request->AddParam("currency", order.currency.empty() ? std::string("USD") : order.currency);
    if (card) request->AddParam("country", "US");
    engine::Ref<PendingOrderWatcher> self(this);
    request->OnResult = [self, order](const std::string& text) {
        if (self) self->OnRelaunchAnswer(order, text);
    };
    DebugLog::Log("pending order " + order.app_order_id + ": its launch is asked again");
    request->Post();
    return true;
}

bool PendingOrderWatcher::AskServer(const PendingOrder& order) {
    auto request = std::make_shared<NetWork::QueryOrderPayCRequest>(order.app_order_id, nullptr);
    if (NetWork::ServerHttpManager::uniqueAPIs.contains(request->api) ||
        !NetWork::ServerHttpManager::Instance())
        return false;
    engine::Ref<PendingOrderWatcher> self(this);
    request->OnResult = [self, order](const std::shared_ptr<NetWork::Response>& resp) {
        if (!self) return;
        auto answer = std::dynamic_pointer_cast<NetWork::QueryOrderPayCResponse>(resp);
        const std::string& id = order.app_order_id;
        if (resp && resp->code == NetWork::HttpRespCode::CommonErrorCode &&
            !OrderBook::MayBeUnderWay(order)) {
            DebugLog::Log("pending order " + id + " dropped: the game server does not know it");
            OrderBook::DropPending(id);
        } else if (!answer || answer->code != 0) {
            DebugLog::Log("pending order " + id + " kept: the game server did not answer");
        } else if (const auto& data = answer->data; data.status == 3) {
            // By the server's own order id when known: the page's commit credits by it too.
            const std::string orderNo = order.order_no.empty() ? data.order_no : order.order_no;
            if (data.app_order_id != id || data.charge_id != order.commodity.id ||
                std::fabs(data.amount - order.commodity.amount) > 0.005 ||
                !OrderBook::IsOrderNumber(orderNo)) {
                DebugLog::LogError("pending order " + id +
                                   " kept: the paid answer is about another order");
            } else {
                if (order.order_no.empty()) OrderBook::RecordOrderNo(id, orderNo);
                DebugLog::Log("pending order " + id + " was paid");
                Confirm(orderNo, order.commodity);
            }
        } else if (Ended(data.status)) {
            DebugLog::Log("pending order " + id + " dropped: status " +
                          std::to_string(data.status));
            OrderBook::DropPending(id);
        } else if (const std::string orderId =
                       order.order_no.empty() ? data.order_no : order.order_no;
                   self->atStart_ && (order.step == "webview" || order.order_no.empty()) &&
                   OrderBook::IsOrderNumber(orderId) && self->CloseOnServer(order, orderId)) {
            // Its page (if it ever had one) went with the game that showed it.
            DebugLog::Log("pending order " + id + ": its page is gone; closed");
            return;  // the commit's answer settles it
        } else {
            DebugLog::Log("pending order " + id + " kept: status " + std::to_string(data.status));
        }
        self->Done();
    };
    request->Get();
    return true;
}

bool PendingOrderWatcher::CloseOnServer(const PendingOrder& order, const std::string& orderId) {
    auto request = std::make_shared<NetWork::ChargeWebviewCommitRequest>(orderId, "", "", nullptr);
    if (NetWork::ServerHttpManager::uniqueAPIs.contains(request->api)) return false;
    engine::Ref<PendingOrderWatcher> self(this);
    request->OnResult = [self, order, orderId](const std::shared_ptr<NetWork::Response>& resp) {
        if (!self) return;
        auto answer = std::dynamic_pointer_cast<NetWork::ChargeWebviewCommitResponse>(resp);
        const std::string& id = order.app_order_id;
        if (!answer || answer->code != 0 || answer->data.order_id != orderId) {
            DebugLog::Log("pending order " + id + " kept: the close was not answered");
        } else if (answer->data.status == NetWork::ChargeWebviewCommitResponse::Data::kPaid) {
            if (order.order_no.empty()) OrderBook::RecordOrderNo(id, orderId);
            DebugLog::Log("pending order " + id + " was paid");
            Confirm(orderId, order.commodity);
        } else if (Ended(answer->data.status)) {
            DebugLog::Log("pending order " + id + " dropped: status " +
                          std::to_string(answer->data.status));
            OrderBook::DropPending(id);
        } else {
            DebugLog::Log("pending order " + id + " kept: status " +
                          std::to_string(answer->data.status));
        }
        self->Done();
    };
    request->Post();
    return true;
}

void PendingOrderWatcher::OnRelaunchAnswer(const PendingOrder& order, const std::string& text) {
    auto answer = PayCenterResponse::ToObject<NetWorkPayC::LaunchPaypalResponse>(text);
    const std::string& id = order.app_order_id;
    if (!answer->IsFailed() && answer->data.app_order_id == id &&
        OrderBook::RecordOrderNo(id, answer->data.order_no, answer->data.step)) {
        // Asked about by its number next, as any order that has one.
        PendingOrder known = order;
        known.order_no = answer->data.order_no;
        known.step = answer->data.step;
        queue_.insert(queue_.begin() + 1, std::move(known));
    } else if (NotFound(*answer) && !OrderBook::MayBeUnderWay(order)) {
        DebugLog::Log("pending order " + id + " dropped: the center never made it");
        OrderBook::DropPending(id);
    } else if (order.road.empty() && OrderBook::CenterRefused(*answer) &&
               answer->error->error_code == kOrderConflict) {
        PendingOrder paypal = order;
        paypal.road = OrderBook::kPaypal;
        if (paypal.callback_url.empty()) paypal.callback_url = "http://";
        queue_.insert(queue_.begin() + 1, std::move(paypal));
    } else {
        DebugLog::Log("pending order " + id + " kept: " + answer->ErrorString());
    }
    Done();
}

void PendingOrderWatcher::OnQueryAnswer(const PendingOrder& order, const std::string& text) {
    auto answer = PayCenterResponse::ToObject<QueryOrderResponse>(text);
    if (NotFound(*answer)) {
        DebugLog::Log("pending order " + order.order_no + " dropped: the center does not know it");
        OrderBook::DropPending(order.order_no);
    } else if (answer->IsFailed()) {
        DebugLog::Log("pending order " + order.order_no + " kept: " + answer->ErrorString());
    } else if (answer->data.IsPaid()) {
        if (std::string problem = OrderBook::PaidAnswerProblem(
                order.order_no, order.commodity, answer->data, order.app_order_id, order.currency);
            !problem.empty()) {
            DebugLog::LogError("pending order " + order.order_no +
                               " kept: a paid answer refused: " + problem);
        } else {
            DebugLog::Log("pending order " + order.order_no + " was paid");
            Confirm(order.order_no, order.commodity);
        }
    } else if (Ended(answer->data.status)) {
        DebugLog::Log("pending order " + order.order_no + " dropped: status " +
                      std::to_string(answer->data.status));
        OrderBook::DropPending(order.order_no);
    } else if (atStart_ && order.step == "webview" && Query(order, true)) {
        DebugLog::Log("pending order " + order.order_no +
                      ": its page went with the game that showed it; closed");
        return;  // the closing query's answer settles it
    } else {
        DebugLog::Log("pending order " + order.order_no + " kept: status " +
                      std::to_string(answer->data.status));
    }
    Done();
}

}  // namespace pipfold
