/*
 * Declares a request for a charge id through a given method and channel, answered through a
 * callback.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/net/server/HttpRequest.h"

namespace pipfold::NetWork {

class ChargeCreateRequest : public HttpRequest {
  public:
    ChargeCreateRequest(const std::string& _method, const std::string& _channel,
                        std::int32_t charge_id, delegate_OnResult _OnResult);
};

}  // namespace pipfold::NetWork
