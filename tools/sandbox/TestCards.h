#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ParamList.h"

namespace pipfold::sandbox {

// The card numbers the sandbox knows and the step each one leads to.
class TestCards {
  public:
    enum class Outcome { Success, Decline, WebView, Browser, WaitForm };

    static constexpr std::string_view kSuccess = "4242424242424242";
    static constexpr std::string_view kDecline = "4000000000000002";
    static constexpr std::string_view kWebView = "4000000000003220";
    static constexpr std::string_view kBrowser = "4000000000003063";
    static constexpr std::string_view kWaitForm = "4000000000000077";

    // Any other number that passes the Luhn check is declined.
    [[nodiscard]] static Outcome OutcomeOf(std::string_view cardNumber);
    [[nodiscard]] static bool IsLuhnValid(std::string_view digits);

    // What a card processor checks before charging: card_number (digits, Luhn), cvc
    // (3 or 4 digits), month (1 to 12), year (four digits, the card not expired at now),
    // first_name, last_name, email. The reason for the first failure, or nullopt.
    [[nodiscard]] static std::optional<std::string> CheckDetails(const ParamList& params,
                                                                 int64_t now);
};

}  // namespace pipfold::sandbox
