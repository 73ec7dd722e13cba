/*
 * Holds the answer parsed for "kyc/info": the shared Response members plus `data`.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/net/server/Response.h"

namespace pipfold::NetWork {

class KYCOptionalInfoResponse : public Response {
  public:
    struct Data {
        std::string token;
        std::string kyc_level;
        std::int32_t status = 0;
        std::int32_t need_kyc = 0;
        std::int32_t reward_bonus = 0;
        std::int32_t kyc_type = 0;
        std::int32_t kyc_source = 0;
        bool is_artificial = false;
    };
    Data data;

    // Overridden because the base version writes only the shared members; through a Response
    // pointer this one still includes `data`.
    [[nodiscard]] std::string ToJson() const override;
};
PIPFOLD_JSON_DECLARE(KYCOptionalInfoResponse::Data)
PIPFOLD_JSON_DECLARE(KYCOptionalInfoResponse)

}  // namespace pipfold::NetWork
