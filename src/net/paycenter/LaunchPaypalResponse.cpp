/*
 * Turns the whole PayPal answer into JSON text through JsonHelper.
 */
#include "net/paycenter/LaunchPaypalResponse.h"

namespace pipfold::NetWorkPayC {

std::string LaunchPaypalResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

}  // namespace pipfold::NetWorkPayC
