/*
 * A plain record of three strings, listed again by name in its JSON mapping.
 */
#pragma once

#include <string>

#include "util/JsonHelper.h"

namespace pipfold::NetWork {

struct ChargeChannel {
    std::string name;
    std::string method;
    std::string merchant_id;
};
PIPFOLD_JSON_RECORD(ChargeChannel, name, method, merchant_id)

}  // namespace pipfold::NetWork
