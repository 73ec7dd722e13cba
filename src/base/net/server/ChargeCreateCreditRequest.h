/*
 * Declares a request constructed with just a result callback, on top of HttpRequest.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/net/server/HttpRequest.h"

namespace pipfold::NetWork {

class ChargeCreateCreditRequest : public HttpRequest {
  public:
    explicit ChargeCreateCreditRequest(delegate_OnResult _OnResult);
};

}  // namespace pipfold::NetWork
