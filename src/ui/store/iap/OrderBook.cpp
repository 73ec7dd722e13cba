/*
 * Keeps two lists as JSON text in the preference store: orders launched but not settled, and the
 * numbers of orders already credited. Nothing is cached between calls: an operation reads the
 * whole list, changes its copy and writes it back. An order enters through RecordPending, may gain
 * the server's number through RecordOrderNo, and leaves through MarkCredited or DropPending. The
 * two recording steps commit in a transaction of their own, while MarkCredited and DropPending
 * only write, so a caller can group them with other changes. IsOrderNumber guards the lists both
 * when they are read and when they are written.
 */
#include "ui/store/iap/OrderBook.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <functional>
#include <sstream>

#include "base/engine/PlayerPrefs.h"
#include "base/engine/PrefsStore.h"
#include "base/util/DebugLog.h"
#include "base/util/JsonHelper.h"
#include "base/util/JsonRecord.h"

namespace pipfold {

// A field of PendingOrder has to be listed here to be saved with the record.
PIPFOLD_JSON_RECORD(PendingOrder, app_order_id, order_no, commodity, road, callback_url, currency,
                    step, launched_at)

namespace {
struct PendingList {
    std::vector<PendingOrder> orders;
};
PIPFOLD_JSON_RECORD(PendingList, orders)
struct CreditedList {
    std::vector<std::string> orders;
};
PIPFOLD_JSON_RECORD(CreditedList, orders)
}  // namespace

namespace {
using engine::PlayerPrefs;

// The credited numbers, oldest first: a JSON array, so no value can hold
// another. The older one-a-line list is read too, each line checked.
std::vector<std::string> Credited() {
    // The older list goes in first, which keeps the result oldest first; WriteCredited relies on
    // that when it trims from the front.
    std::vector<std::string> out;
    std::istringstream old(PlayerPrefs::GetString(OrderBook::kOldCreditedKey));
    for (std::string line; std::getline(old, line);)
        if (OrderBook::IsOrderNumber(line)) out.push_back(line);
    const std::string text = PlayerPrefs::GetString(OrderBook::kCreditedKey);
    if (text.empty()) return out;
    try {
        for (std::string& id : JsonHelper::ToObject<CreditedList>(text).orders)
            if (OrderBook::IsOrderNumber(id)) out.push_back(std::move(id));
    } catch (const std::exception& e) {
        // Parsing fails before any number of the newer list is added, so those of the older list
        // are still returned.
        DebugLog::LogError(std::string("credited orders unreadable: ") + e.what());
    }
    return out;
}

// Keeps the newest 512: of 514 numbers the first two go. The size test is needed because with
// fewer numbers the end of the erased range would lie before the beginning.
void WriteCredited(std::vector<std::string> ids) {
    if (ids.size() > OrderBook::kCreditedKept)
        ids.erase(ids.begin(), ids.end() - static_cast<long>(OrderBook::kCreditedKept));
    PlayerPrefs::SetString(OrderBook::kCreditedKey, JsonHelper::ToJson(CreditedList{ids}));
    // Credited has already merged the older list in; leaving its key would bring the same numbers
    // in twice at the next read.
    if (PlayerPrefs::HasKey(OrderBook::kOldCreditedKey))
        PlayerPrefs::DeleteKey(OrderBook::kOldCreditedKey);
}

// Wall-clock time, so a saved launch time still means something after a restart. The clock can be
// set back, which MayBeUnderWay allows for.
std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Whether `p` is the order named `id` (by either number).
bool Names(const PendingOrder& p, const std::string& id) {
    // The empty test matters: order_no stays empty until the launch answer arrives, so an empty id
    // would match every order still waiting for one.
    return !id.empty() && (p.app_order_id == id || p.order_no == id);
}

// Runs `write` inside a transaction and reports whether it was committed; `what` only completes
// the log message.
bool Synced(const char* what, const std::function<void()>& write) {
    engine::PrefsStore::Transaction tx(PlayerPrefs::Store());
    write();
    if (tx.Commit()) return true;
    DebugLog::LogError(std::string("pending orders: could not save ") + what);
    return false;
}
}  // namespace

// True for ages from -600 up to 599 seconds: an order launched at 1000 may be under way at 1599
// but not at 1600. The negative half covers a clock set back since the launch.
bool OrderBook::MayBeUnderWay(const PendingOrder& order) {
    const std::int64_t age = NowSeconds() - order.launched_at;
    // A record of an older game carries no time: it outlived that game's sends.
    return order.launched_at != 0 && age >= -kLaunchSettledSeconds && age < kLaunchSettledSeconds;
}

bool OrderBook::IsOrderNumber(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    // Plain range tests rather than std::isalnum, so the answer does not change with the locale
    // and bytes outside ASCII are refused.
    return std::ranges::all_of(id, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    });
}

bool OrderBook::CanKeepMoney() {
    engine::PrefsStore& store = PlayerPrefs::Store();
    if (!store.persistent()) return false;
    // A file opened but locked by another process, or turned read-only, takes
    // no commit: asked by one, synced as the money's own are.
    engine::PrefsStore::Transaction tx(store);
    // Counts up rather than writing a fixed value, so each commit has a real change to save.
    PlayerPrefs::SetInt(kProbeKey, PlayerPrefs::GetInt(kProbeKey) + 1);
    return tx.Commit();
}

bool OrderBook::IsCredited(const std::string& orderNo) {
    // An empty number never counts as credited, so a missing number is not taken for a repeat.
    if (orderNo.empty()) return false;
    auto list = Credited();
    return std::ranges::find(list, orderNo) != list.end();
}

// Stores both numbers of an order: if the pending record holds A1 and 77, a call with 77 credits
// 77 and A1, and a later confirmation under either is recognised. A malformed number changes
// nothing.
void OrderBook::MarkCredited(const std::string& orderNo) {
    if (!IsOrderNumber(orderNo)) return;
    auto pending = Pending();
    auto credited = Credited();
    // Skips numbers already listed, and an order_no that is still empty.
    auto add = [&](const std::string& id) {
        if (IsOrderNumber(id) && std::ranges::find(credited, id) == credited.end())
            credited.push_back(id);
    };
    add(orderNo);
    for (const PendingOrder& p : pending) {
        if (!Names(p, orderNo)) continue;
        add(p.app_order_id);
        add(p.order_no);
    }
    WriteCredited(std::move(credited));
    // The record goes only after its other number has been copied, since that number is found
    // nowhere else.
    if (std::erase_if(pending, [&](const PendingOrder& p) { return Names(p, orderNo); }) > 0)
        WritePending(pending);
}

bool OrderBook::RecordPending(const PendingOrder& order) {
    if (!IsOrderNumber(order.app_order_id)) {
        DebugLog::LogError("pending orders: refused the order id " + order.app_order_id);
        return false;
    }
    auto pending = Pending();
    // An order recorded again is removed first and then appended, so it holds one entry and counts
    // as the newest.
    std::erase_if(pending,
                  [&](const PendingOrder& p) { return p.app_order_id == order.app_order_id; });
    pending.push_back(order);
    // A time already set is kept, so recording an order again does not restart the period
    // MayBeUnderWay measures.
    if (pending.back().launched_at == 0) pending.back().launched_at = NowSeconds();
    // The new order stands at the back, so it is never the one given up: with 64 waiting, the 65th
    // pushes out the first.
    while (pending.size() > kPendingKept) {
        DebugLog::LogWarning("pending orders: gave up the oldest, " + pending.front().app_order_id);
        pending.erase(pending.begin());
    }
    return Synced("a launched order", [&] { WritePending(pending); });
}

// Leaves road and currency empty and the time at zero; the other overload fills in the time, and
// PaidAnswerProblem falls back to USD for the currency.
bool OrderBook::RecordPending(const std::string& appOrderId, const NetWork::Commodity& commodity) {
    PendingOrder order;
    order.app_order_id = appOrderId;
    order.commodity = commodity;
    return RecordPending(order);
}

bool OrderBook::RecordOrderNo(const std::string& appOrderId, const std::string& orderNo,
                              const std::string& step) {
    if (!IsOrderNumber(orderNo)) {
        DebugLog::LogError("pending orders: refused the order number of " + appOrderId);
        return false;
    }
    auto pending = Pending();
    // Searched by the game's own number alone, as the server's is what is being added.
    auto it = std::ranges::find(pending, appOrderId, &PendingOrder::app_order_id);
    if (it == pending.end()) return false;
    it->order_no = orderNo;
    // An empty step keeps the one already saved.
    if (!step.empty()) it->step = step;
    return Synced("an order number", [&] { WritePending(pending); });
}

// Removes the order without marking it credited, so a confirmation that still arrives for it can
// be credited.
void OrderBook::DropPending(const std::string& orderId) {
    auto pending = Pending();
    if (std::erase_if(pending, [&](const PendingOrder& p) { return Names(p, orderId); }) > 0)
        WritePending(pending);
}

std::vector<PendingOrder> OrderBook::Pending() {
    std::string text = PlayerPrefs::GetString(kPendingKey);
    if (text.empty()) return {};
    try {
        auto orders = JsonHelper::ToObject<PendingList>(text).orders;
        // A record whose numbers are not order numbers can be neither asked about nor credited.
        std::erase_if(orders, [](const PendingOrder& p) {
            // An empty order_no is allowed: it belongs to an order whose launch answer has not
            // been recorded.
            return !IsOrderNumber(p.app_order_id) ||
                   (!p.order_no.empty() && !IsOrderNumber(p.order_no));
        });
        return orders;
    } catch (const std::exception& e) {
        DebugLog::LogError(std::string("pending orders unreadable, ignored: ") + e.what());
        return {};
    }
}

std::optional<PendingOrder> OrderBook::FindPending(const std::string& orderId) {
    // Pending returns a fresh copy, so moving the match out does not disturb the saved list.
    for (PendingOrder& p : Pending())
        if (Names(p, orderId)) return std::move(p);
    return std::nullopt;
}

// Returns the first difference found, worded to complete a log sentence. The order's own number is
// compared first and the amount last.
std::string OrderBook::PaidAnswerProblem(const std::string& orderNo,
                                         const NetWork::Commodity& commodity,
                                         const NetWorkPayC::QueryOrderResponse::Data& data,
                                         std::string appOrderId, std::string currency) {
    if (appOrderId.empty() || currency.empty()) {
        if (auto p = FindPending(orderNo)) {
            if (appOrderId.empty()) appOrderId = p->app_order_id;
            if (currency.empty()) currency = p->currency;
        }
    }
    // Used when neither the caller nor the pending record names a currency.
    if (currency.empty()) currency = "USD";
    if (!IsOrderNumber(orderNo)) return "the order asked about has no valid number";
    if (data.order_no != orderNo) return "it names the order " + data.order_no;
    // With no app order known from either source this comparison is skipped; the order number has
    // already matched.
    if (!appOrderId.empty() && data.app_order_id != appOrderId)
        return "it names the app order " + data.app_order_id;
    if (data.currency != currency) return "it is in " + data.currency + ", not " + currency;
    double amount = 0;
    const char* end = data.amount.data() + data.amount.size();
    // Reads the amount independently of the locale and demands that the whole text is used: "4.99"
    // passes, while "4.99 USD" stops early and is refused.
    auto [at, ec] = std::from_chars(data.amount.data(), end, amount);
    // Half a cent of tolerance absorbs binary rounding of the price: for 4.99 an answer of "4.990"
    // passes and "4.98" does not.
    if (ec != std::errc() || at != end || std::fabs(amount - commodity.amount) > 0.005)
        return "it is for " + data.amount + ", not " + std::to_string(commodity.amount);
    return {};
}

// An empty list deletes the key, which Pending reads back as no orders. Opens no transaction;
// Synced or the caller supplies one where it is needed.
void OrderBook::WritePending(const std::vector<PendingOrder>& orders) {
    if (orders.empty()) {
        PlayerPrefs::DeleteKey(kPendingKey);
        return;
    }
    PlayerPrefs::SetString(kPendingKey, JsonHelper::ToJson(PendingList{orders}));
}

}  // namespace pipfold
