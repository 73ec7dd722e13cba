/*
 * Declares a request that takes nothing but a result callback and inherits its sending.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/net/server/HttpRequest.h"

namespace pipfold::NetWork {

class ChargeRecommendChannelRequest : public HttpRequest {
  public:
    explicit ChargeRecommendChannelRequest(delegate_OnResult _OnResult);
};

}  // namespace pipfold::NetWork
