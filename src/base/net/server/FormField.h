#pragma once

#include <string>

#include "base/util/JsonHelper.h"

namespace pipfold::NetWork {

// One field a payment step asks the player for.
struct FormField {
    std::string key;
    std::string type;
    std::string title;
    std::string placeholder;
};
PIPFOLD_JSON_DECLARE(FormField)

}  // namespace pipfold::NetWork
