#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NonceRegistry.h"
#include "OrderStore.h"
#include "ParamList.h"
#include "SandboxSettings.h"
#include "VisitKeys.h"

namespace httplib {
struct Request;
}

namespace pipfold::sandbox {

// What the two services and the pages share: settings, orders, nonces and the clock.
class SandboxContext {
  public:
    SandboxContext(SandboxSettings settings, OrderStore& orders, std::function<int64_t()> clock,
                   int64_t timestampWindowSeconds, std::string fallbackBase);

    [[nodiscard]] const SandboxSettings& settings() const { return settings_; }
    [[nodiscard]] OrderStore& orders() { return orders_; }
    [[nodiscard]] NonceRegistry& nonces() { return nonces_; }
    [[nodiscard]] int64_t Now() const { return clock_(); }
    [[nodiscard]] bool TimestampFresh(int64_t timestamp) const;

    // The keys a request is checked with: a page we served signs with its visit's key,
    // anything else with the application's secrets.
    struct Keys {
        std::string payCenterAppSecret;
        std::string messageEncryptKey;
        std::string authKey;
    };
    // nullopt for a request naming a visit that is unknown or over: it is refused, not
    // checked against the secrets, which no page holds.
    [[nodiscard]] std::optional<Keys> KeysFor(const httplib::Request& req);
    [[nodiscard]] VisitKeys& visits() { return visits_; }
    // The pages are served over HTTPS: the addresses we hand out say so.
    void SetSecure(bool secure) { secure_ = secure; }
    [[nodiscard]] bool secure() const { return secure_; }

    // "http(s)://host:port" as the client reached us (its Host header, when it is a plain
    // host name or address), so page addresses work from wherever the client stands.
    [[nodiscard]] std::string BaseUrl(const httplib::Request& req) const;
    [[nodiscard]] std::string CheckoutUrl(const httplib::Request& req,
                                          const std::string& orderNo) const;
    // The end markers every payment page finishes on.
    [[nodiscard]] static const std::vector<std::string>& EndMarkers();
    static constexpr const char* kPaidMarker = "/checkout/return/paid";
    static constexpr const char* kCancelledMarker = "/checkout/return/cancelled";

    // prefix followed by count random upper-case letters and digits (no "_", so a game-server
    // order id "channel_XXXX" splits back into its channel at the last "_").
    [[nodiscard]] static std::string NewId(const std::string& prefix, size_t count);
    // "YYYY-MM-DD hh:mm:ss" in UTC; "" for 0.
    [[nodiscard]] static std::string TimeText(int64_t unixSeconds);

    // PayPal launches answer "complete" (an order paid at once) while this is set.
    std::atomic<bool> paypalInstant{false};
    // Set before serving starts; see SandboxServer::Options.
    std::function<void(const std::string& api, const ParamList& params)> beforeServerAnswer;

  private:
    SandboxSettings settings_;
    OrderStore& orders_;
    NonceRegistry nonces_;
    std::function<int64_t()> clock_;
    int64_t window_;
    std::string fallbackBase_;
    // Half an hour after the last use, a day at most.
    VisitKeys visits_{30 * 60, 24 * 60 * 60, 10000};
    bool secure_ = false;
};

}  // namespace pipfold::sandbox
