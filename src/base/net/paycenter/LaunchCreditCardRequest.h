/*
 * Declares the payment-centre request for a credit card launch, built from just a result callback.
 */
#pragma once

#include <string>

#include "base/net/paycenter/PayCenterRequest.h"

namespace pipfold::NetWorkPayC {

class LaunchCreditCardRequest : public PayCenterRequest {
  public:
    explicit LaunchCreditCardRequest(delegate_OnResult _OnResult);
};

}  // namespace pipfold::NetWorkPayC
