/*
 * Declares the request that carries an app order id, with its result callback given at
 * construction.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/net/server/HttpRequest.h"

namespace pipfold::NetWork {

class QueryOrderPayCRequest : public HttpRequest {
  public:
    QueryOrderPayCRequest(const std::string& app_order_id, delegate_OnResult _OnResult);
};

}  // namespace pipfold::NetWork
