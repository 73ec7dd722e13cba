/*
 * Reports how a charge stands after a web page commit, with the balance, the charged amount and
 * adjust data.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/net/server/AdjustData.h"
#include "base/net/server/Balance.h"
#include "base/net/server/Response.h"

namespace pipfold::NetWork {

class ChargeWebviewCommitResponse : public Response {
  public:
    struct Data {
        std::string step;
        std::int32_t charge_id = 0;
        // Starts at 0, which differs from kPaid (3), so a default record does not read as paid.
        std::int32_t status = 0;
        std::string order_id;
        Balance balance;
        std::int64_t user_id = 0;
        std::int32_t id = 0;
        std::string error;
        std::int32_t error_handle = 0;
        // Optional, unlike `error_handle`, so no activity differs from an id of 0.
        std::optional<std::int32_t> charge_activity_id;
        Balance charge_amount;
        std::string channel;
        std::string net_amount;
        AdjustData adjust;

        static constexpr std::int32_t kPaid = 3;
    };
    Data data;

    [[nodiscard]] std::string ToJson() const override;
};
PIPFOLD_JSON_DECLARE(ChargeWebviewCommitResponse::Data)
PIPFOLD_JSON_DECLARE(ChargeWebviewCommitResponse)

}  // namespace pipfold::NetWork
