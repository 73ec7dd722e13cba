/*
 * Creates a payment order from a channel name, a charge id and the recommendation flag, and adds a
 * random session id.
 */
#include "net/server/CraeteOrderPayCRequest.h"

#include "util/HelperFuncs.h"

namespace pipfold::NetWork {

CraeteOrderPayCRequest::CraeteOrderPayCRequest(const std::string& name, std::int32_t charge_id,
                                               std::int32_t use_channel_recommend,
                                               delegate_OnResult _OnResult)
    : HttpRequest(std::move(_OnResult)) {
    api = "payment/order";
    AddParam("name", name);
    AddParam("charge_id", charge_id);
    AddParam("use_channel_recommend", use_channel_recommend);
    // Drawn once per object, so sending the same object again repeats the id.
    AddParam("session_id", HelperFuncs::CreateRandomIds(32));
}

}  // namespace pipfold::NetWork
