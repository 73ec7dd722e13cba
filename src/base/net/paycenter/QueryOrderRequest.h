#pragma once

#include <string>

#include "base/net/paycenter/PayCenterRequest.h"

namespace pipfold::NetWorkPayC {

class QueryOrderRequest : public PayCenterRequest {
  public:
    QueryOrderRequest(const std::string& order_no, delegate_OnResult _OnResult);
};

}  // namespace pipfold::NetWorkPayC
