#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/net/server/Response.h"

namespace pipfold::NetWork {

class ChargeCreateResponse : public Response {
  public:
    struct Monitor {
        std::vector<std::string> sub_string;
    };
    struct Data {
        std::string step;
        std::int32_t charge_id = 0;
        std::string order_id;
        std::string url;
        std::optional<std::int32_t> risk_charge_end_time;
        Monitor monitor;

        // The step asks for a risk check.
        [[nodiscard]] bool IsRiskStep() const;
        // A risk hold that has not run out yet.
        [[nodiscard]] bool IsInRisk() const;
    };
    Data data;

    [[nodiscard]] std::string ToJson() const override;
};
PIPFOLD_JSON_DECLARE(ChargeCreateResponse::Monitor)
PIPFOLD_JSON_DECLARE(ChargeCreateResponse::Data)
PIPFOLD_JSON_DECLARE(ChargeCreateResponse)

}  // namespace pipfold::NetWork
