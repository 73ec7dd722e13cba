/*
 * Holds the answer parsed for "kyc/status": the shared Response members plus `data`, which pairs a
 * status number with a KYC level.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/net/server/Response.h"

namespace pipfold::NetWork {

class KYCStatusResponse : public Response {
  public:
    struct Data {
        std::int32_t status = 0;
        std::string kyc_level;
    };
    Data data;

    [[nodiscard]] std::string ToJson() const override;
};
PIPFOLD_JSON_DECLARE(KYCStatusResponse::Data)
PIPFOLD_JSON_DECLARE(KYCStatusResponse)

}  // namespace pipfold::NetWork
