/*
 * Points the request at the recommended channel endpoint; the constructor adds no parameters.
 */
#include "net/server/ChargeRecommendChannelRequest.h"

namespace pipfold::NetWork {

ChargeRecommendChannelRequest::ChargeRecommendChannelRequest(delegate_OnResult _OnResult)
    : HttpRequest(std::move(_OnResult)) {
    api = "charge/recommend/channel";
}

}  // namespace pipfold::NetWork
