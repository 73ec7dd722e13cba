/*
 * Holds the answer parsed for "kyc/reward": the shared Response members plus `data`, whose status
 * and bonus are 0 until the JSON sets them.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/net/server/Response.h"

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
PIPFOLD_JSON_DECLARE(KYCOptionalGetRewardResponse::Data)
PIPFOLD_JSON_DECLARE(KYCOptionalGetRewardResponse)

}  // namespace pipfold::NetWork
