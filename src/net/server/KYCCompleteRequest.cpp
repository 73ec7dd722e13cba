/*
 * Prepares a "kyc/submit" call with the level as text and the type as an integer; posting it is a
 * separate step.
 */
#include "net/server/KYCCompleteRequest.h"

namespace pipfold::NetWork {

KYCCompleteRequest::KYCCompleteRequest(const std::string& kycLevel, std::int32_t authType,
                                       delegate_OnResult _OnResult)
    : HttpRequest(std::move(_OnResult)) {
    api = "kyc/submit";
    AddParam("kyc_level", kycLevel);
    AddParam("kyc_type", authType);
}

}  // namespace pipfold::NetWork
