/*
 * Flattens the keyed channel map into channel records and writes the response as JSON.
 */
#include "net/server/ChargeChannelPayCResponse.h"

namespace pipfold::NetWork {

std::vector<ChargeChannel> ChargeChannelPayCResponse::Data::ToChargeChannels() const {
    std::vector<ChargeChannel> out;
    if (!channel_list) return out;
    // Only the key is carried over; method and merchant_id stay empty.
    for (const auto& [name, methods] : channel_list->entries) out.push_back({name, "", ""});
    return out;
}

std::string ChargeChannelPayCResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

}  // namespace pipfold::NetWork
