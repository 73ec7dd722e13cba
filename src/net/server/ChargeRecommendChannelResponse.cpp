/*
 * Writes the recommended channel response as text through the JSON helper.
 */
#include "net/server/ChargeRecommendChannelResponse.h"

namespace pipfold::NetWork {

std::string ChargeRecommendChannelResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

}  // namespace pipfold::NetWork
