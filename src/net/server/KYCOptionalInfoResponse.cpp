/*
 * Overrides ToJson so that a Response pointer serializes as KYCOptionalInfoResponse.
 */
#include "net/server/KYCOptionalInfoResponse.h"

namespace pipfold::NetWork {

std::string KYCOptionalInfoResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

}  // namespace pipfold::NetWork
