#pragma once

#include <cstdint>
#include <string>

namespace pipfold {

// What the buyer is told when a payment ends without coins: plain words
// about what happened, not one "Failed" for everything.
struct PaymentNotice {
    static constexpr const char* kDeclined = "The card was declined";
    static constexpr const char* kCancelled = "Payment cancelled";
    static constexpr const char* kNotCompleted = "The payment is not complete yet";
    static constexpr const char* kNotThrough = "The payment did not go through";

    // For an order the payment center reports unpaid in `state`; `byCard`
    // when a card paid, `closedByBuyer` when the buyer left the page.
    [[nodiscard]] static const char* ForUnpaid(std::int32_t state, bool byCard, bool closedByBuyer);
};

}  // namespace pipfold
