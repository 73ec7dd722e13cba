/*
 * Overrides ToJson so that a Response pointer serializes as KYCOptionalGetRewardResponse.
 */
#include "net/server/KYCOptionalGetRewardResponse.h"

namespace pipfold::NetWork {

std::string KYCOptionalGetRewardResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

}  // namespace pipfold::NetWork
