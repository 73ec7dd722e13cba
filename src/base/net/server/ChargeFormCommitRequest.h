/*
 * Declares a request constructed from a result callback only; HttpRequest does the rest.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/net/server/HttpRequest.h"

namespace pipfold::NetWork {

class ChargeFormCommitRequest : public HttpRequest {
  public:
    explicit ChargeFormCommitRequest(delegate_OnResult _OnResult);
};

}  // namespace pipfold::NetWork
