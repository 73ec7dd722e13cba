#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/net/paycenter/QueryOrderResponse.h"
#include "base/net/server/Commodity.h"

namespace pipfold {

// A launched order whose outcome the game has not seen yet. The game names
// it (app_order_id) before the launch is sent; the server's number (order_no:
// the payment center's order number, or the game server's order id) comes
// with the launch answer. What a repeated launch needs is kept with it, so an
// order whose answer never arrived can still be asked about by the game's name.
struct PendingOrder {
    std::string app_order_id;
    std::string order_no;
    NetWork::Commodity commodity;
    std::string road;  // kPaypal, kCard or kServer; "" in an older game's record
    std::string callback_url;
    std::string currency;
    std::string step;              // the launch answer's step, once known
    std::int64_t launched_at = 0;  // Unix seconds, set when recorded; 0 in an older game's record
};

// The orders the preference store remembers: those credited (so a second
// confirmation credits nothing) and those launched but not settled (so a
// payment finished while the game was away is still credited).
class OrderBook {
  public:
    static constexpr const char* kCreditedKey = "creditedOrderList";
    // The older list, one number a line: read, never written again.
    static constexpr const char* kOldCreditedKey = "creditedOrders";
    static constexpr const char* kPendingKey = "pendingOrders";
    // Written by CanKeepMoney to learn whether a commit reaches the file.
    static constexpr const char* kProbeKey = "purchaseChecks";
    static constexpr const char* kPaypal = "paypal";
    static constexpr const char* kCard = "credit_card";
    static constexpr const char* kServer = "server";
    // The credited numbers kept (an order holds two: the game's and the server's).
    static constexpr std::size_t kCreditedKept = 512;
    // A server still working on a launch may not know the order yet: "no such
    // order" drops one only once its launch is older than any send could last.
    static constexpr std::int64_t kLaunchSettledSeconds = 600;
    [[nodiscard]] static bool MayBeUnderWay(const PendingOrder& order);
    // Orders waiting at once; the oldest beyond them is given up, logged.
    static constexpr std::size_t kPendingKept = 64;

    // An order number the game accepts: letters, digits, '-' and '_', at most
    // 64 of them. Anything else is refused before it is recorded or credited.
    [[nodiscard]] static bool IsOrderNumber(const std::string& id);

    // Whether money written now reaches the disk (the preference store is a
    // file, not a copy in memory, and takes a commit). A purchase is not
    // started otherwise.
    [[nodiscard]] static bool CanKeepMoney();

    // By either of the order's numbers.
    [[nodiscard]] static bool IsCredited(const std::string& orderNo);
    // Adds the order (with the other number its pending record knows) to the
    // credited ones and takes it off the pending ones. Writes without a
    // transaction of its own: the caller's holds the balance too.
    static void MarkCredited(const std::string& orderNo);

    // Records (or replaces) a pending order, synced to disk; call it before
    // the launch request is sent. False when it could not be saved (or the id
    // is no order number): the launch must not be sent then.
    static bool RecordPending(const PendingOrder& order);
    static bool RecordPending(const std::string& appOrderId, const NetWork::Commodity& commodity);
    // The launch answer named the server's number (and the step, when given);
    // false for an order not pending or a number refused.
    static bool RecordOrderNo(const std::string& appOrderId, const std::string& orderNo,
                              const std::string& step = {});
    // By either number.
    static void DropPending(const std::string& orderId);
    [[nodiscard]] static std::vector<PendingOrder> Pending();
    [[nodiscard]] static std::optional<PendingOrder> FindPending(const std::string& orderId);

    // Why a paid answer of the payment center is not about the order asked
    // (its number, app order, currency or amount differ), or empty when it is.
    // The app order and currency not given are taken from the pending record.
    [[nodiscard]] static std::string PaidAnswerProblem(
        const std::string& orderNo, const NetWork::Commodity& commodity,
        const NetWorkPayC::QueryOrderResponse::Data& data, std::string appOrderId = {},
        std::string currency = {});

    // The payment center refused a request in its own words (an error code of
    // its own), not an answer the transport made of a failed send or an HTTP error.
    [[nodiscard]] static bool CenterRefused(const NetWorkPayC::PayCenterResponse& answer) {
        return answer.status && *answer.status != 1 && answer.error &&
               answer.error->error_code != 0;
    }

  private:
    static void WritePending(const std::vector<PendingOrder>& orders);
};

}  // namespace pipfold
