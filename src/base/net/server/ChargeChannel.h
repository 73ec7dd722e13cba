/*
 * Describes one payment channel by three strings, all empty by default.
 */
#pragma once

#include <string>

#include "base/util/JsonHelper.h"

namespace pipfold::NetWork {

struct ChargeChannel {
    std::string name;
    std::string method;
    std::string merchant_id;
};
PIPFOLD_JSON_DECLARE(ChargeChannel)

}  // namespace pipfold::NetWork
