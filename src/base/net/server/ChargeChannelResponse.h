/*
 * Carries the channels as a flat list of ChargeChannel records, with no map to convert first.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/net/server/ChargeChannel.h"
#include "base/net/server/Response.h"

namespace pipfold::NetWork {

class ChargeChannelResponse : public Response {
  public:
    std::vector<ChargeChannel> data;

    [[nodiscard]] std::string ToJson() const override;
};
PIPFOLD_JSON_DECLARE(ChargeChannelResponse)

}  // namespace pipfold::NetWork
