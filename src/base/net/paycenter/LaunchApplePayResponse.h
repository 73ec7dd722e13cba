/*
 * Holds the payment-centre answer to an Apple Pay launch: the step reached, two order identifiers
 * and a status. An unfilled Data has status 0 and empty strings.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/net/paycenter/PayCenterResponse.h"

namespace pipfold::NetWorkPayC {

class LaunchApplePayResponse : public PayCenterResponse {
  public:
    struct Data {
        std::string step;
        std::string order_no;
        std::string app_order_id;
        std::int32_t status = 0;
    };
    Data data;

    [[nodiscard]] std::string ToJson() const override;
};
PIPFOLD_JSON_DECLARE(LaunchApplePayResponse::Data)
PIPFOLD_JSON_DECLARE(LaunchApplePayResponse)

}  // namespace pipfold::NetWorkPayC
