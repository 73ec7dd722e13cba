/*
 * Overrides the inherited ToJson so that this type's own mapping is used.
 */
#include "net/server/ChargeFormCommitResponse.h"

#include "util/JsonHelper.h"

namespace pipfold::NetWork {

std::string ChargeFormCommitResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

}  // namespace pipfold::NetWork
