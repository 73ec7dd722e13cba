/*
 * Prepares "kyc/reward" with up to three sends, one second apart; each failed one calls back, as
 * CallOnceWhenError stays false.
 */
#include "net/server/KYCOptionalGetRewardRequest.h"

namespace pipfold::NetWork {

KYCOptionalGetRewardRequest::KYCOptionalGetRewardRequest(const std::string& kycLevel,
                                                         delegate_OnResult _OnResult)
    : HttpRequest(std::move(_OnResult)) {
    api = "kyc/reward";
    repeat = 3;
    repeatSpace = 1.0f;
    AddParam("kyc_level", kycLevel);
}

}  // namespace pipfold::NetWork
