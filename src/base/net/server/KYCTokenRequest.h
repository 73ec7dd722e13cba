/*
 * Declares the request that carries a KYC level, with its result callback given at construction.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/net/server/HttpRequest.h"

namespace pipfold::NetWork {

class KYCTokenRequest : public HttpRequest {
  public:
    KYCTokenRequest(const std::string& kycLevel, delegate_OnResult _OnResult);
};

}  // namespace pipfold::NetWork
