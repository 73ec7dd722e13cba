/*
 * Writes an order answer as JSON, its data included.
 */
#include "net/paycenter/QueryOrderResponse.h"

namespace pipfold::NetWorkPayC {

std::string QueryOrderResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

}  // namespace pipfold::NetWorkPayC
