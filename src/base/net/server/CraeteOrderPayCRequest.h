/*
 * Declares a request that names a channel, a charge id and a recommendation flag, plus the result
 * callback.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/net/server/HttpRequest.h"

namespace pipfold::NetWork {

class CraeteOrderPayCRequest : public HttpRequest {
  public:
    CraeteOrderPayCRequest(const std::string& name, std::int32_t charge_id,
                           std::int32_t use_channel_recommend, delegate_OnResult _OnResult);
};

}  // namespace pipfold::NetWork
