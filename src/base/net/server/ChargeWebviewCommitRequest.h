/*
 * Declares a request that carries an order id, an end URL and URL parameters, plus the result
 * callback.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/net/server/HttpRequest.h"

namespace pipfold::NetWork {

class ChargeWebviewCommitRequest : public HttpRequest {
  public:
    ChargeWebviewCommitRequest(const std::string& order_id, const std::string& end_url,
                               const std::string& url_params, delegate_OnResult _OnResult);
};

}  // namespace pipfold::NetWork
