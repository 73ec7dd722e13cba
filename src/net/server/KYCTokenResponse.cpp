/*
 * Overrides ToJson so that a Response pointer serializes as KYCTokenResponse.
 */
#include "net/server/KYCTokenResponse.h"

namespace pipfold::NetWork {

std::string KYCTokenResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

}  // namespace pipfold::NetWork
