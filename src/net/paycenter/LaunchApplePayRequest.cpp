/*
 * Sets the Apple Pay path and allows five sends, one second apart.
 */
#include "net/paycenter/LaunchApplePayRequest.h"

namespace pipfold::NetWorkPayC {

LaunchApplePayRequest::LaunchApplePayRequest(delegate_OnResult _OnResult)
    : PayCenterRequest(std::move(_OnResult)) {
    api = "payments/apple_pay";
    repeat = 5;
    repeatSpace = 1.0f;
}

}  // namespace pipfold::NetWorkPayC
