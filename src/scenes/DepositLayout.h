#pragma once

#include <vector>

#include "base/engine/GameObject.h"
#include "base/engine/Ref.h"

namespace pipfold {

class DepositInfoUI;

// The payment-method panel, scene object "DepositInfoUI": the price under
// "No_Main/Info/Amount/Value", PayPal and card under "No_Main/Info/Channels",
// close "No_Main/OnClose" and contact us "No_Main/Contact/Button".
class DepositLayout {
  public:
    static DepositInfoUI* Build();
};

}  // namespace pipfold
