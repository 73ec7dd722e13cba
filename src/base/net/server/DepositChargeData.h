#pragma once

#include <cstdint>
#include <string>

#include "base/util/JsonHelper.h"

namespace pipfold::NetWork {

// The charge the deposit panel and the card form describe before a charge.
struct DepositChargeData {
    std::string name;
    std::string method;
    std::string merchant_id;
    std::string app_order_id;
    double amount = 0;
    std::string call_back_url;
    std::string currency;
    std::int32_t charge_id = 0;
};
PIPFOLD_JSON_DECLARE(DepositChargeData)

}  // namespace pipfold::NetWork
