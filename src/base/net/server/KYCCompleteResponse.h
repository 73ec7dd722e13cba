/*
 * Holds the answer parsed for "kyc/submit": the shared Response members plus `data`, whose two
 * integers are 0 until the JSON sets them.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/net/server/Response.h"

namespace pipfold::NetWork {

class KYCCompleteResponse : public Response {
  public:
    struct Data {
        std::int32_t status = 0;
        std::int32_t kyc_status = 0;
    };
    Data data;

    [[nodiscard]] std::string ToJson() const override;
};
PIPFOLD_JSON_DECLARE(KYCCompleteResponse::Data)
PIPFOLD_JSON_DECLARE(KYCCompleteResponse)

}  // namespace pipfold::NetWork
