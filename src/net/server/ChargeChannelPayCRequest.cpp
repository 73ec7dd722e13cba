/*
 * Points the request at the payment channel endpoint and sets its timeout to 15.
 */
#include "net/server/ChargeChannelPayCRequest.h"

namespace pipfold::NetWork {

ChargeChannelPayCRequest::ChargeChannelPayCRequest(delegate_OnResult _OnResult)
    : HttpRequest(std::move(_OnResult)) {
    api = "payment/user/channel";
    timeout = 15;
}

}  // namespace pipfold::NetWork
