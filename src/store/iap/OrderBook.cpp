/*
 * Keeps two texts in the preference store: the credited order numbers and a JSON list of launched
 * orders. Nothing is cached, so an operation reads the stored text, changes its own copy and
 * writes that back. An order enters through RecordPending, gets its center number through
 * RecordOrderNo and leaves through MarkCredited or DropPending.
 */
#include "store/iap/OrderBook.h"

#include <algorithm>
#include <functional>
#include <sstream>

#include "engine/PlayerPrefs.h"
#include "engine/PrefsStore.h"
#include "util/DebugLog.h"
#include "util/JsonHelper.h"
#include "util/JsonRecord.h"

namespace pipfold {

PIPFOLD_JSON_RECORD(PendingOrder, app_order_id, order_no, commodity)

namespace {
struct PendingList {
    std::vector<PendingOrder> orders;
};
PIPFOLD_JSON_RECORD(PendingList, orders)
}  // namespace

namespace {
using engine::PlayerPrefs;

// One order number a line; order numbers carry no line breaks.
std::vector<std::string> CreditedList() {
    std::vector<std::string> out;
    std::istringstream in(PlayerPrefs::GetString(OrderBook::kCreditedKey));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}
// Whether `p` is the order named `id` (by either number).
bool Names(const PendingOrder& p, const std::string& id) {
    // A launched order without an answer has an empty order_no, so an empty id would match all of
    // those at once.
    return !id.empty() && (p.app_order_id == id || p.order_no == id);
}

// The transaction must be open before write() runs, so that its changes are part of the commit. A
// failed commit is logged and not reported to the caller.
void Synced(const char* what, const std::function<void()>& write) {
    engine::PrefsStore::Transaction tx(PlayerPrefs::Store());
    write();
    if (!tx.Commit()) DebugLog::LogError(std::string("pending orders: could not save ") + what);
}
}  // namespace

bool OrderBook::IsCredited(const std::string& orderNo) {
    auto list = CreditedList();
    return std::ranges::find(list, orderNo) != list.end();
}

void OrderBook::MarkCredited(const std::string& orderNo) {
    // A number already listed is not appended again, but the pending list is still cleaned below.
    if (!IsCredited(orderNo)) {
        PlayerPrefs::SetString(kCreditedKey, PlayerPrefs::GetString(kCreditedKey) + orderNo + "\n");
    }
    auto pending = Pending();
    if (std::erase_if(pending, [&](const PendingOrder& p) { return Names(p, orderNo); }) > 0)
        WritePending(pending);
}

void OrderBook::RecordPending(const std::string& appOrderId, const NetWork::Commodity& commodity) {
    auto pending = Pending();
    // Launching again under the same id replaces the old entry, and the new one starts without an
    // order number.
    std::erase_if(pending, [&](const PendingOrder& p) { return p.app_order_id == appOrderId; });
    pending.push_back({appOrderId, {}, commodity});
    Synced("a launched order", [&] { WritePending(pending); });
}

bool OrderBook::RecordOrderNo(const std::string& appOrderId, const std::string& orderNo) {
    auto pending = Pending();
    auto it = std::ranges::find(pending, appOrderId, &PendingOrder::app_order_id);
    if (it == pending.end()) return false;
    it->order_no = orderNo;
    Synced("an order number", [&] { WritePending(pending); });
    return true;
}

void OrderBook::DropPending(const std::string& orderId) {
    auto pending = Pending();
    if (std::erase_if(pending, [&](const PendingOrder& p) { return Names(p, orderId); }) > 0)
        WritePending(pending);
}

std::vector<PendingOrder> OrderBook::Pending() {
    std::string text = PlayerPrefs::GetString(kPendingKey);
    if (text.empty()) return {};
    try {
        return JsonHelper::ToObject<PendingList>(text).orders;
    } catch (const std::exception& e) {
        DebugLog::LogError(std::string("pending orders unreadable, ignored: ") + e.what());
        return {};
    }
}

void OrderBook::WritePending(const std::vector<PendingOrder>& orders) {
    if (orders.empty()) {
        // An empty list is stored as no key rather than as JSON without orders.
        PlayerPrefs::DeleteKey(kPendingKey);
        return;
    }
    PlayerPrefs::SetString(kPendingKey, JsonHelper::ToJson(PendingList{orders}));
}

}  // namespace pipfold
