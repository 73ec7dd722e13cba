/*
 * Declares a request that needs only a result callback; signing comes from HttpRequest.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/net/server/HttpRequest.h"

namespace pipfold::NetWork {

class ChargeChannelRequest : public HttpRequest {
  public:
    explicit ChargeChannelRequest(delegate_OnResult _OnResult);
};

}  // namespace pipfold::NetWork
