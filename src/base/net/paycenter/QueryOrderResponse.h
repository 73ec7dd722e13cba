#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/net/paycenter/PayCenterResponse.h"
#include "base/net/paycenter/QueryOrderState.h"

namespace pipfold::NetWorkPayC {

class QueryOrderResponse : public PayCenterResponse {
  public:
    struct Data {
        std::string request_id;
        std::string order_no;
        std::string app_order_id;
        std::string currency;
        std::string amount;
        std::string fee;
        std::string net_amount;
        std::int32_t status = 0;
        std::string created_at;
        std::string pay_at;
        [[nodiscard]] bool IsPaid() const {
            return status == static_cast<std::int32_t>(QueryOrderState::PaySuccess);
        }
    };
    Data data;

    [[nodiscard]] std::string ToJson() const override;
};
PIPFOLD_JSON_DECLARE(QueryOrderResponse::Data)
PIPFOLD_JSON_DECLARE(QueryOrderResponse)

}  // namespace pipfold::NetWorkPayC
