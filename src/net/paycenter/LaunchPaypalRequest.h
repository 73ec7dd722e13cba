/*
 * Launches a PayPal payment; parameters are not taken by the constructor.
 */
#pragma once

#include <string>

#include "net/paycenter/PayCenterRequest.h"

namespace pipfold::NetWorkPayC {

class LaunchPaypalRequest : public PayCenterRequest {
  public:
    explicit LaunchPaypalRequest(delegate_OnResult _OnResult);
};

}  // namespace pipfold::NetWorkPayC
