/*
 * Holds the payment-centre answer to a PayPal launch: the order's state, a URL and the strings to
 * monitor. Its Monitor is nested in this class, so it is a type of its own and not interchangeable
 * with another response's Monitor.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/net/paycenter/PayCenterResponse.h"

namespace pipfold::NetWorkPayC {

class LaunchPaypalResponse : public PayCenterResponse {
  public:
    struct Monitor {
        std::vector<std::string> sub_string;
    };
    struct Data {
        std::string step;
        std::string order_no;
        std::string app_order_id;
        std::string url;
        std::int32_t status = 0;
        Monitor monitor;
    };
    Data data;

    [[nodiscard]] std::string ToJson() const override;
};
PIPFOLD_JSON_DECLARE(LaunchPaypalResponse::Monitor)
PIPFOLD_JSON_DECLARE(LaunchPaypalResponse::Data)
PIPFOLD_JSON_DECLARE(LaunchPaypalResponse)

}  // namespace pipfold::NetWorkPayC
