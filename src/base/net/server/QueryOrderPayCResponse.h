/*
 * Holds the answer parsed for "payment/query": the shared Response members plus `data`, which
 * describes one order with its balance, a recommended commodity, KYC details and adjust data.
 * These nested records are held by value, so they exist with their defaults even before any JSON
 * is read.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/net/server/AdjustData.h"
#include "base/net/server/Balance.h"
#include "base/net/server/Commodity.h"
#include "base/net/server/KYCOptionalInfoData.h"
#include "base/net/server/Response.h"

namespace pipfold::NetWork {

class QueryOrderPayCResponse : public Response {
  public:
    struct Data {
        std::int32_t id = 0;
        std::string order_no;
        std::string app_order_id;
        std::int32_t charge_id = 0;
        double amount = 0;
        std::int32_t status = 0;
        std::string source_name;
        Balance balance;
        double net_amount = 0;
        Commodity recommend_charge;
        std::int32_t error_code = 0;
        std::string error_msg;
        std::string tips_msg;
        KYCOptionalInfoData kyc_info_optional;
        AdjustData adjust;

        [[nodiscard]] std::string ChannelName() const { return source_name; }
        [[nodiscard]] std::string ErrorMsg() const { return error_msg; }
        // Falls back to error_msg: an empty tips_msg with error_msg "declined" gives "declined",
        // and the result is empty only when both are.
        [[nodiscard]] std::string TipsMsg() const {
            return tips_msg.empty() ? ErrorMsg() : tips_msg;
        }
    };
    Data data;

    [[nodiscard]] std::string ToJson() const override;
};
PIPFOLD_JSON_DECLARE(QueryOrderPayCResponse::Data)
PIPFOLD_JSON_DECLARE(QueryOrderPayCResponse)

}  // namespace pipfold::NetWork
