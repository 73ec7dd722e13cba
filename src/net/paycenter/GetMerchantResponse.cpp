/*
 * Turns the whole merchant answer into JSON text through JsonHelper.
 */
#include "net/paycenter/GetMerchantResponse.h"

namespace pipfold::NetWorkPayC {

std::string GetMerchantResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

}  // namespace pipfold::NetWorkPayC
