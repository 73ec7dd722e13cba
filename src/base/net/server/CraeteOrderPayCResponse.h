#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/net/server/KycInfo.h"
#include "base/net/server/Response.h"

namespace pipfold::NetWork {

class CraeteOrderPayCResponse : public Response {
  public:
    struct Data {
        // Out of line: `extra_params` holds JSON values, whose type only the sources see.
        Data();
        ~Data();
        Data(const Data&);
        Data& operator=(const Data&);

        std::string app_order_id;
        double amount = 0;
        std::string call_back_url;
        std::string currency;
        std::int32_t charge_id = 0;
        std::string step;
        std::optional<std::int32_t> risk_charge_end_time;
        bool except_risk_control = false;
        std::string app_data;
        std::vector<std::string> white_list;
        KycInfo kyc_info;
        std::optional<JsonMap<Json>> extra_params;

        [[nodiscard]] bool IsRiskStep() const { return !step.empty() && step == "risk_control"; }
        [[nodiscard]] bool IsInRisk() const;
        [[nodiscard]] bool IsRiskUser() const { return step == "risk_user"; }
        // Adds the device's details to `extra_params` and returns them as JSON
        // text; "" when they are already there (a second call).
        [[nodiscard]] std::string GetExtraParamJson();
    };
    Data data;

    [[nodiscard]] std::string ToJson() const override;
};
PIPFOLD_JSON_DECLARE(CraeteOrderPayCResponse::Data)
PIPFOLD_JSON_DECLARE(CraeteOrderPayCResponse)

}  // namespace pipfold::NetWork
