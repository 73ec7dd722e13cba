/*
 * Sets the PayPal path and allows five sends, one second apart.
 */
#include "net/paycenter/LaunchPaypalRequest.h"

namespace pipfold::NetWorkPayC {

LaunchPaypalRequest::LaunchPaypalRequest(delegate_OnResult _OnResult)
    : PayCenterRequest(std::move(_OnResult)) {
    api = "payments/paypal";
    repeat = 5;
    repeatSpace = 1.0f;
}

}  // namespace pipfold::NetWorkPayC
