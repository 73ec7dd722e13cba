/*
 * Tests a card number's checksum by summing its digits from the right: "18" gives 8 + 2 = 10 and
 * passes.
 */
#include "ui/deposit/card/CreditCard.h"

namespace pipfold {

bool CreditCard::IsLuhnValid(std::string_view cardNumber) {
    int sum = 0;
    bool doubled = false;  // every second digit from the right
    for (auto it = cardNumber.rbegin(); it != cardNumber.rend(); ++it) {
        int digit = *it - '0';
        if (doubled) {
            digit *= 2;
            // A doubled 7 is 14 and counts as 5.
            if (digit > 9) digit -= 9;
        }
        sum += digit;
        doubled = !doubled;
    }
    return sum % 10 == 0;
}

}  // namespace pipfold
