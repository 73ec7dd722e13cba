#pragma once

#include <string_view>

namespace pipfold {

class CreditCard {
  public:
    // The mod-10 check of a card number given as digits. An empty text passes;
    // the card-number check refuses it by its length first.
    [[nodiscard]] static bool IsLuhnValid(std::string_view cardNumber);
};

}  // namespace pipfold
