/*
 * Describes a server answer whose data pairs a channel string with a list of form fields, beside
 * the shared Response members.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/server/FormField.h"
#include "net/server/Response.h"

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
// A member added to Data must be named here too to be mapped.
PIPFOLD_JSON_RECORD(ChargeRecommendChannelResponse::Data, channel, fields)
PIPFOLD_JSON_RECORD(ChargeRecommendChannelResponse, PIPFOLD_RESPONSE_FIELDS, data)

}  // namespace pipfold::NetWork
