/*
 * Sets the credit card path and allows five sends, one second apart.
 */
#include "net/paycenter/LaunchCreditCardRequest.h"

namespace pipfold::NetWorkPayC {

LaunchCreditCardRequest::LaunchCreditCardRequest(delegate_OnResult _OnResult)
    : PayCenterRequest(std::move(_OnResult)) {
    api = "payments/credit_card";
    repeat = 5;
    repeatSpace = 1.0f;
}

}  // namespace pipfold::NetWorkPayC
