/*
 * Declares the request that carries a KYC level and an authentication type, with its result
 * callback given at construction.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/net/server/HttpRequest.h"

namespace pipfold::NetWork {

class KYCCompleteRequest : public HttpRequest {
  public:
    KYCCompleteRequest(const std::string& kycLevel, std::int32_t authType,
                       delegate_OnResult _OnResult);
};

}  // namespace pipfold::NetWork
