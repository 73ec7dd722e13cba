#include "store/iap/OrderBook.h"

#include <algorithm>
#include <sstream>

#include "engine/PlayerPrefs.h"
#include "engine/PrefsStore.h"
#include "util/DebugLog.h"
#include "util/JsonHelper.h"

namespace pipfold {

PIPFOLD_JSON_RECORD(PendingOrder, order_no, commodity)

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
}  // namespace

bool OrderBook::IsCredited(const std::string& orderNo) {
    auto list = CreditedList();
    return std::ranges::find(list, orderNo) != list.end();
}

void OrderBook::MarkCredited(const std::string& orderNo) {
    if (!IsCredited(orderNo)) {
        PlayerPrefs::SetString(kCreditedKey, PlayerPrefs::GetString(kCreditedKey) + orderNo + "\n");
    }
    auto pending = Pending();
    if (std::erase_if(pending, [&](const PendingOrder& p) { return p.order_no == orderNo; }) > 0)
        WritePending(pending);
}

void OrderBook::RecordPending(const std::string& orderNo, const NetWork::Commodity& commodity) {
    auto pending = Pending();
    std::erase_if(pending, [&](const PendingOrder& p) { return p.order_no == orderNo; });
    pending.push_back({orderNo, commodity});
    engine::PrefsStore::Transaction tx(PlayerPrefs::Store());
    WritePending(pending);
    if (!tx.Commit()) DebugLog::LogError("pending order " + orderNo + " could not be recorded");
}

void OrderBook::DropPending(const std::string& orderNo) {
    auto pending = Pending();
    if (std::erase_if(pending, [&](const PendingOrder& p) { return p.order_no == orderNo; }) > 0)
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
        PlayerPrefs::DeleteKey(kPendingKey);
        return;
    }
    PlayerPrefs::SetString(kPendingKey, JsonHelper::ToJson(PendingList{orders}));
}

}  // namespace pipfold
