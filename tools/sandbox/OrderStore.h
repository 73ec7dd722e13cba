#pragma once

#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace pipfold::sandbox {

// The payment center's order states, which both services and the payment pages keep.
inline constexpr int kCreat = 0;
inline constexpr int kPaying = 1;
inline constexpr int kPayFailed = 2;
inline constexpr int kPaySuccess = 3;
inline constexpr int kPayCancel = 9;

// One order of either service. Card data is never stored: only what the order needs.
struct Order {
    std::string orderNo;  // payment-center order number, or game-server order id
    std::string service;  // "paycenter" or "gameserver"
    std::string appOrderId;
    std::string channel;
    int chargeId = 0;
    std::string amount;  // as the client sent it (its text form), or the catalogue's
    std::string currency = "USD";
    int status = 0;  // the payment center's order states
    std::string step;
    std::string url;
    int64_t userId = 0;
    int64_t createdAt = 0;
    int64_t payAt = 0;
    std::string requestId;
    std::string callbackUrl;
};

// The sandbox's orders in their own SQLite file. One connection behind a mutex: the
// server's worker threads share it.
class OrderStore {
  public:
    // Opens or creates the file. Throws std::runtime_error when it cannot be opened or
    // is not a database of ours; the file is left as it is.
    explicit OrderStore(const std::string& path);
    ~OrderStore();
    OrderStore(const OrderStore&) = delete;
    OrderStore& operator=(const OrderStore&) = delete;

    // False when the order number, or the service's app order id, is taken.
    bool Insert(const Order& order);
    [[nodiscard]] std::optional<Order> Find(const std::string& orderNo);
    [[nodiscard]] std::optional<Order> FindByAppOrderId(const std::string& service,
                                                        const std::string& appOrderId);
    // Sets the state (and the payment time when it becomes paid); false when unknown.
    bool SetStatus(const std::string& orderNo, int status, int64_t now);
    bool SetStep(const std::string& orderNo, const std::string& step);

    // The outcome of ChangeStatus: whether this call moved the order, and its state after.
    struct Change {
        bool changed = false;
        int status = 0;
    };
    // Moves the order to `to` (and `step`, when given) only while it is in one of the states
    // `from`, in one statement, so two racing requests cannot both act on the state they
    // read; the payment time is set when it becomes paid. nullopt for an unknown order.
    std::optional<Change> ChangeStatus(const std::string& orderNo, std::initializer_list<int> from,
                                       int to, int64_t now,
                                       const std::optional<std::string>& step = std::nullopt);

    // Verification state per level for the KYC paths.
    struct Kyc {
        int status = 0;
        bool rewardClaimed = false;
    };
    [[nodiscard]] Kyc GetKyc(const std::string& level);
    void SetKyc(const std::string& level, const Kyc& kyc);

    // How many orders of both services are stored.
    [[nodiscard]] size_t Count();

    // The service's paid orders, oldest first.
    [[nodiscard]] std::vector<Order> Paid(const std::string& service);
    // The service's orders in one state, oldest first.
    [[nodiscard]] std::vector<Order> InState(const std::string& service, int status);
    // Charge ids of the service's paid orders, for the balance the game server reports.
    [[nodiscard]] std::vector<int> PaidChargeIds(const std::string& service);

  private:
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace pipfold::sandbox
