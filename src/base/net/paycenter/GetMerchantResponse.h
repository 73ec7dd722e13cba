/*
 * Holds a payment-centre answer describing one merchant, its values kept in a nested Data. Until
 * they are filled in, `id` is 0 and the strings are empty.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/net/paycenter/PayCenterResponse.h"

namespace pipfold::NetWorkPayC {

class GetMerchantResponse : public PayCenterResponse {
  public:
    struct Data {
        std::int32_t id = 0;
        std::string merchant_id;
        std::string gateway;
        std::string group;
    };
    Data data;

    [[nodiscard]] std::string ToJson() const override;
};
PIPFOLD_JSON_DECLARE(GetMerchantResponse::Data)
PIPFOLD_JSON_DECLARE(GetMerchantResponse)

}  // namespace pipfold::NetWorkPayC
