/*
 * Declares a request built from a result callback alone; HttpRequest supplies the sending.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/net/server/HttpRequest.h"

namespace pipfold::NetWork {

class ChargeChannelPayCRequest : public HttpRequest {
  public:
    explicit ChargeChannelPayCRequest(delegate_OnResult _OnResult);
};

}  // namespace pipfold::NetWork
