#pragma once

#include <string>
#include <vector>

#include "net/server/Commodity.h"

namespace pipfold {

// A launched order whose outcome the game has not seen yet. The game names
// it (app_order_id) before the launch is sent; the payment center's number
// (order_no), which the order query needs, comes with the launch answer.
struct PendingOrder {
    std::string app_order_id;
    std::string order_no;
    NetWork::Commodity commodity;
};

// The orders the preference store remembers: those credited (so a second
// confirmation credits nothing) and those launched but not settled (so a
// payment finished while the game was away is still credited).
class OrderBook {
  public:
    static constexpr const char* kCreditedKey = "creditedOrders";
    static constexpr const char* kPendingKey = "pendingOrders";

    // By the payment center's order number.
    [[nodiscard]] static bool IsCredited(const std::string& orderNo);
    // Adds the order to the credited ones and takes it off the pending ones.
    // Writes without a transaction of its own: the caller's holds the balance too.
    static void MarkCredited(const std::string& orderNo);

    // Records (or replaces) a pending order, synced to disk; call it before
    // the launch request is sent.
    static void RecordPending(const std::string& appOrderId, const NetWork::Commodity& commodity);
    // The launch answer named the center's order number; false for an order
    // not pending.
    static bool RecordOrderNo(const std::string& appOrderId, const std::string& orderNo);
    // By either number.
    static void DropPending(const std::string& orderId);
    [[nodiscard]] static std::vector<PendingOrder> Pending();

  private:
    static void WritePending(const std::vector<PendingOrder>& orders);
};

}  // namespace pipfold
