/*
 * Launches an Apple Pay payment; parameters are not taken by the constructor.
 */
#pragma once

#include <string>

#include "net/paycenter/PayCenterRequest.h"

namespace pipfold::NetWorkPayC {

class LaunchApplePayRequest : public PayCenterRequest {
  public:
    explicit LaunchApplePayRequest(delegate_OnResult _OnResult);
};

}  // namespace pipfold::NetWorkPayC
