/*
 * Prepares a "kyc/token" call for one level, sent once unless repeat is raised.
 */
#include "net/server/KYCTokenRequest.h"

namespace pipfold::NetWork {

KYCTokenRequest::KYCTokenRequest(const std::string& kycLevel, delegate_OnResult _OnResult)
    : HttpRequest(std::move(_OnResult)) {
    api = "kyc/token";
    AddParam("kyc_level", kycLevel);
}

}  // namespace pipfold::NetWork
