#pragma once

namespace pipfold {

class CreditCardUI;

// The card payment form on a canvas of its own above the screens: the six
// fields in a scroll view, the confirm and close buttons and the CVC help
// bubble. The form hides itself when it wakes.
class CreditCardLayout {
  public:
    static CreditCardUI* Build();
};

}  // namespace pipfold
