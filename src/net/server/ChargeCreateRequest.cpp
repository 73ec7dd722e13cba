/*
 * Starts a charge by putting the payment method in the path and the channel and charge id in the
 * parameters.
 */
#include "net/server/ChargeCreateRequest.h"

namespace pipfold::NetWork {

ChargeCreateRequest::ChargeCreateRequest(const std::string& _method, const std::string& _channel,
                                         std::int32_t charge_id, delegate_OnResult _OnResult)
    : HttpRequest(std::move(_OnResult)) {
    // A method of "card" gives the path "charge/create/card".
    api = "charge/create/" + _method;
    AddParam("name", _channel);
    AddParam("charge_id", charge_id);
}

}  // namespace pipfold::NetWork
