/*
 * Carries a list of strings and a keyed channel map, which ToChargeChannels flattens into
 * ChargeChannel records.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/net/server/ChargeChannel.h"
#include "base/net/server/Response.h"

namespace pipfold::NetWork {

class ChargeChannelPayCResponse : public Response {
  public:
    struct Data {
        std::vector<std::string> white_list;
        // Optional, so a missing map stays distinct from an empty one; check it before
        // dereferencing.
        std::optional<JsonMap<std::vector<std::string>>> channel_list;

        // One channel per key of `channel_list`, in the answer's order.
        [[nodiscard]] std::vector<ChargeChannel> ToChargeChannels() const;
    };
    Data data;

    [[nodiscard]] std::string ToJson() const override;
};
PIPFOLD_JSON_DECLARE(ChargeChannelPayCResponse::Data)
PIPFOLD_JSON_DECLARE(ChargeChannelPayCResponse)

}  // namespace pipfold::NetWork
