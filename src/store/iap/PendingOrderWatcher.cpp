/*
 * Runs a round of order queries over a copy of the pending list. QueryNext sends the query for the
 * front order, and OnAnswer acts on the reply, removes the front and calls QueryNext again until
 * the queue is empty. A non-empty queue also marks the round as running, so it must be emptied
 * whenever a round stops early.
 */
#include "store/iap/PendingOrderWatcher.h"

#include <memory>

#include "engine/Ref.h"
#include "net/paycenter/PayCenterHttpManager.h"
#include "net/paycenter/QueryOrderRequest.h"
#include "net/paycenter/QueryOrderResponse.h"
#include "store/FunctionDefine.h"
#include "util/DebugLog.h"

namespace pipfold {

using NetWorkPayC::PayCenterHttpManager;
using NetWorkPayC::QueryOrderRequest;
using NetWorkPayC::QueryOrderResponse;
using NetWorkPayC::QueryOrderState;

bool PendingOrderWatcher::Recover() {
    if (Recovering()) return false;
    queue_.clear();
    for (PendingOrder& order : OrderBook::Pending()) {
        if (order.order_no.empty()) {
            DebugLog::Log("pending order " + order.app_order_id +
                          " kept: its launch was never answered");
        } else {
            queue_.push_back(std::move(order));
        }
    }
    if (queue_.empty()) return false;
    DebugLog::Log("pending orders: asking about " + std::to_string(queue_.size()));
    QueryNext();
    return true;
}

void PendingOrderWatcher::QueryNext() {
    if (queue_.empty()) return;
    auto request = std::make_shared<QueryOrderRequest>(queue_.front().order_no, nullptr);
    // The transport sends one query at a time and drops a second one silently:
    // while a panel is asking, the rest waits for the next round.
    const bool busy = PayCenterHttpManager::uniqueAPIs.contains(request->api);
    if (busy || !PayCenterHttpManager::Instance()) {
        DebugLog::Log(busy ? "pending orders: the order query is busy; the rest waits"
                           : "pending orders: no payment-center transport; the rest waits");
        // Ends the round, so that a later Recover can start. The orders themselves stay in the
        // OrderBook.
        queue_.clear();
        return;
    }
    engine::Ref<PendingOrderWatcher> self(this);
    // The callback owns this copy, so the order passed to OnAnswer stays valid when the front of
    // the queue is erased there.
    PendingOrder order = queue_.front();
    request->OnResult = [self, order](const std::string& text) {
        if (self) self->OnAnswer(order, text);
    };
    request->Get();
}

void PendingOrderWatcher::OnAnswer(const PendingOrder& order, const std::string& text) {
    auto answer = NetWorkPayC::PayCenterResponse::ToObject<QueryOrderResponse>(text);
    // A failed query says nothing about the payment, so the order stays pending.
    if (answer->IsFailed()) {
        DebugLog::Log("pending order " + order.order_no + " kept: " + answer->ErrorString());
    } else if (answer->data.IsPaid()) {
        DebugLog::Log("pending order " + order.order_no + " was paid");
        // The paid order is not dropped here. Without a hub nothing is credited and it stays
        // recorded for a later round.
        if (FunctionDefine* hub = FunctionDefine::Instance())
            hub->OnChargeSucc(order.order_no, order.commodity);
    } else if (answer->data.status == static_cast<int>(QueryOrderState::PayFailed) ||
               answer->data.status == static_cast<int>(QueryOrderState::PayCancel)) {
        DebugLog::Log("pending order " + order.order_no + " dropped: status " +
                      std::to_string(answer->data.status));
        OrderBook::DropPending(order.order_no);
    } else {
        DebugLog::Log("pending order " + order.order_no + " kept: status " +
                      std::to_string(answer->data.status));
    }
    // The front goes whatever the answer was, so an order that is kept does not hold up the ones
    // behind it.
    if (!queue_.empty()) queue_.erase(queue_.begin());
    QueryNext();
}

}  // namespace pipfold
