/*
 * Maps a card number to the step that follows and checks the card form before that. The two are
 * independent: OutcomeOf compares the whole number and does no Luhn check, so CheckDetails has to
 * run first where bad numbers should be refused and not declined.
 */
#include "TestCards.h"

#include <ctime>

namespace pipfold::sandbox {

TestCards::Outcome TestCards::OutcomeOf(std::string_view cardNumber) {
    if (cardNumber == kSuccess) return Outcome::Success;
    if (cardNumber == kWebView) return Outcome::WebView;
    if (cardNumber == kBrowser) return Outcome::Browser;
    if (cardNumber == kWaitForm) return Outcome::WaitForm;
    return Outcome::Decline;
}

bool TestCards::IsLuhnValid(std::string_view digits) {
    if (digits.empty()) return false;
    int sum = 0;
    bool twice = false;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it < '0' || *it > '9') return false;
        int d = *it - '0';
        // Every second digit from the right counts double, and subtracting 9 equals adding the two
        // digits of the product. For 4000000000000077 the sum is 7 + 5 (14 - 9) + 8 = 20, which is
        // valid.
        if (twice) {
            d *= 2;
            if (d > 9) d -= 9;
        }
        sum += d;
        twice = !twice;
    }
    return sum % 10 == 0;
}

namespace {

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> TestCards::CheckDetails(const ParamList& params, int64_t now) {
    const std::string number = params.GetOr("card_number", "");
    // A missing field arrives as "" and fails AllDigits. The digit and length tests on month and
    // year likewise come before std::stoi, which therefore cannot throw.
    if (!AllDigits(number) || number.size() < 12 || number.size() > 19 || !IsLuhnValid(number)) {
        return "invalid card number";
    }
    const std::string cvc = params.GetOr("cvc", "");
    if (!AllDigits(cvc) || cvc.size() < 3 || cvc.size() > 4) return "invalid cvc";
    const std::string month = params.GetOr("month", "");
    if (!AllDigits(month) || month.size() > 2 || std::stoi(month) < 1 || std::stoi(month) > 12) {
        return "invalid expiry month";
    }
    const std::string year = params.GetOr("year", "");
    if (!AllDigits(year) || year.size() != 4) return "invalid expiry year";
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    // Counts months, with tm_year based on 1900 and tm_mon on 0. June 2025 gives 24306, so a card
    // expiring 6/2025 still passes that month in UTC and one of 5/2025 (24305) does not.
    const int current = (utc.tm_year + 1900) * 12 + utc.tm_mon + 1;
    if (std::stoi(year) * 12 + std::stoi(month) < current) return "card expired";
    if (params.GetOr("first_name", "").empty()) return "first_name is empty";
    if (params.GetOr("last_name", "").empty()) return "last_name is empty";
    if (params.GetOr("email", "").find('@') == std::string::npos) return "invalid email";
    return std::nullopt;
}

}  // namespace pipfold::sandbox
