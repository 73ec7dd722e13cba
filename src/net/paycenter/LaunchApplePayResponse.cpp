/*
 * Turns the whole Apple Pay answer into JSON text through JsonHelper.
 */
#include "net/paycenter/LaunchApplePayResponse.h"

namespace pipfold::NetWorkPayC {

std::string LaunchApplePayResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

}  // namespace pipfold::NetWorkPayC
