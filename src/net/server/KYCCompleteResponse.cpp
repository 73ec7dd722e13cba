/*
 * Overrides ToJson so that a Response pointer serializes as KYCCompleteResponse.
 */
#include "net/server/KYCCompleteResponse.h"

namespace pipfold::NetWork {

std::string KYCCompleteResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

}  // namespace pipfold::NetWork
