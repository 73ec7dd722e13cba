/*
 * Declares the payment-centre request for an Apple Pay launch, built from just a result callback.
 */
#pragma once

#include <string>

#include "base/net/paycenter/PayCenterRequest.h"

namespace pipfold::NetWorkPayC {

class LaunchApplePayRequest : public PayCenterRequest {
  public:
    explicit LaunchApplePayRequest(delegate_OnResult _OnResult);
};

}  // namespace pipfold::NetWorkPayC
