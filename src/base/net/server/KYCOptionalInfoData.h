/*
 * A plain JSON record, embedded in QueryOrderPayCResponse::Data as kyc_info_optional; its first
 * eight fields match KYCOptionalInfoResponse::Data in name, type and order, and three more follow.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/util/JsonHelper.h"

namespace pipfold::NetWork {

struct KYCOptionalInfoData {
    std::string token;
    std::string kyc_level;
    std::int32_t status = 0;
    std::int32_t need_kyc = 0;
    std::int32_t reward_bonus = 0;
    std::int32_t kyc_type = 0;
    std::int32_t kyc_source = 0;
    bool is_artificial = false;
    std::int32_t kyc_trigger_source = 0;
    std::int32_t real_certification = 0;
    std::int32_t need_certification = 0;
};
PIPFOLD_JSON_DECLARE(KYCOptionalInfoData)

}  // namespace pipfold::NetWork
