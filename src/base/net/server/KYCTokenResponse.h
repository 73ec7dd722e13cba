/*
 * Holds the answer parsed for "kyc/token": the shared Response members plus `data`, which pairs a
 * status number with the token text.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/net/server/Response.h"

namespace pipfold::NetWork {

class KYCTokenResponse : public Response {
  public:
    struct Data {
        std::int32_t status = 0;
        std::string token;
    };
    Data data;

    [[nodiscard]] std::string ToJson() const override;
};
PIPFOLD_JSON_DECLARE(KYCTokenResponse::Data)
PIPFOLD_JSON_DECLARE(KYCTokenResponse)

}  // namespace pipfold::NetWork
