/*
 * Writes the channel list response as text through the JSON helper.
 */
#include "net/server/ChargeChannelResponse.h"

namespace pipfold::NetWork {

std::string ChargeChannelResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

}  // namespace pipfold::NetWork
