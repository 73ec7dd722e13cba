/*
 * Overrides ToJson so that a Response pointer serializes as QueryOrderPayCResponse.
 */
#include "net/server/QueryOrderPayCResponse.h"

namespace pipfold::NetWork {

std::string QueryOrderPayCResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

}  // namespace pipfold::NetWork
