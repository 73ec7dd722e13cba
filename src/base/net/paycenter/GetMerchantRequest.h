/*
 * Declares the payment-centre request that is built from a group string and a result callback.
 */
#pragma once

#include <string>

#include "base/net/paycenter/PayCenterRequest.h"

namespace pipfold::NetWorkPayC {

class GetMerchantRequest : public PayCenterRequest {
  public:
    GetMerchantRequest(const std::string& _group, delegate_OnResult _OnResult);
};

}  // namespace pipfold::NetWorkPayC
