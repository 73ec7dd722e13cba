/*
 * Points the request at the charge channel endpoint and adds no parameters.
 */
#include "net/server/ChargeChannelRequest.h"

namespace pipfold::NetWork {

ChargeChannelRequest::ChargeChannelRequest(delegate_OnResult _OnResult)
    : HttpRequest(std::move(_OnResult)) {
    api = "charge/channel";
}

}  // namespace pipfold::NetWork
