/*
 * Describes a server answer that adds two integers, both 0 until filled, to the shared Response
 * members.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/server/Response.h"

namespace pipfold::NetWork {

class KYCOptionalGetRewardResponse : public Response {
  public:
    struct Data {
        std::int32_t status = 0;
        std::int32_t reward_bonus = 0;
    };
    Data data;

    [[nodiscard]] std::string ToJson() const override;
};
// The mapping uses the member names, so they must match the JSON keys.
PIPFOLD_JSON_RECORD(KYCOptionalGetRewardResponse::Data, status, reward_bonus)
PIPFOLD_JSON_RECORD(KYCOptionalGetRewardResponse, PIPFOLD_RESPONSE_FIELDS, data)

}  // namespace pipfold::NetWork
