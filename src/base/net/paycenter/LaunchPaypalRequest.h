/*
 * Declares the payment-centre request for a PayPal launch, built from just a result callback.
 */
#pragma once

#include <string>

#include "base/net/paycenter/PayCenterRequest.h"

namespace pipfold::NetWorkPayC {

class LaunchPaypalRequest : public PayCenterRequest {
  public:
    explicit LaunchPaypalRequest(delegate_OnResult _OnResult);
};

}  // namespace pipfold::NetWorkPayC
