/*
 * Writes the mall response as text through the JSON helper.
 */
#include "net/server/ChargeMallResponse.h"

namespace pipfold::NetWork {

std::string ChargeMallResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

}  // namespace pipfold::NetWork
