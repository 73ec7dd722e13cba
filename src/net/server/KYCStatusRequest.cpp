/*
 * Prepares a "kyc/status" call for one level, sent once unless repeat is raised.
 */
#include "net/server/KYCStatusRequest.h"

namespace pipfold::NetWork {

KYCStatusRequest::KYCStatusRequest(const std::string& kycLevel, delegate_OnResult _OnResult)
    : HttpRequest(std::move(_OnResult)) {
    api = "kyc/status";
    AddParam("kyc_level", kycLevel);
}

}  // namespace pipfold::NetWork
