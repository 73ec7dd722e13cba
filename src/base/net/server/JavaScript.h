#pragma once

#include <string>

#include "base/util/JsonHelper.h"

namespace pipfold::NetWork {

// A helper script for a payment page: a loaded address containing `sub_string` selects it.
struct JavaScript {
    std::string sub_string;
    std::string script;
};
PIPFOLD_JSON_DECLARE(JavaScript)

}  // namespace pipfold::NetWork
