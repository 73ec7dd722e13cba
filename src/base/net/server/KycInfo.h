/*
 * A plain JSON record of KYC state, whose numbers start at 0 and whose flag starts false.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/util/JsonHelper.h"

namespace pipfold::NetWork {

struct KycInfo {
    std::string kyc_level;
    std::int32_t status = 0;
    std::int32_t need_kyc = 0;
    std::string token;
    std::int32_t kyc_source = 0;
    bool is_artificial = false;
};
PIPFOLD_JSON_DECLARE(KycInfo)

}  // namespace pipfold::NetWork
