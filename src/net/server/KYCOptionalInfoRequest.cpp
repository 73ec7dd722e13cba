/*
 * Prepares a "kyc/info" call for one level, with the default single send and 15-second timeout.
 */
#include "net/server/KYCOptionalInfoRequest.h"

namespace pipfold::NetWork {

KYCOptionalInfoRequest::KYCOptionalInfoRequest(const std::string& kycLevel,
                                               delegate_OnResult _OnResult)
    : HttpRequest(std::move(_OnResult)) {
    api = "kyc/info";
    AddParam("kyc_level", kycLevel);
}

}  // namespace pipfold::NetWork
