/*
 * Declares a request whose sole constructor argument is the callback receiving the answer.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/net/server/HttpRequest.h"

namespace pipfold::NetWork {

class ChargeMallRequest : public HttpRequest {
  public:
    explicit ChargeMallRequest(delegate_OnResult _OnResult);
};

}  // namespace pipfold::NetWork
