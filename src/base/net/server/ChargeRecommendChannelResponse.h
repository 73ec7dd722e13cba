/*
 * Pairs one channel with the form fields that go with it. Here the channel is a plain string, not
 * a ChargeChannel record with method and merchant.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/net/server/FormField.h"
#include "base/net/server/Response.h"

namespace pipfold::NetWork {

class ChargeRecommendChannelResponse : public Response {
  public:
    struct Data {
        std::string channel;
        std::vector<FormField> fields;
    };
    Data data;

    [[nodiscard]] std::string ToJson() const override;
};
PIPFOLD_JSON_DECLARE(ChargeRecommendChannelResponse::Data)
PIPFOLD_JSON_DECLARE(ChargeRecommendChannelResponse)

}  // namespace pipfold::NetWork
