/*
 * Overrides ToJson so that a Response pointer serializes as KYCStatusResponse.
 */
#include "net/server/KYCStatusResponse.h"

namespace pipfold::NetWork {

std::string KYCStatusResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

}  // namespace pipfold::NetWork
