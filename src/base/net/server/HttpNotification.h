#pragma once

#include <string>

#include "base/util/JsonHelper.h"

namespace pipfold::NetWork {

struct HttpNotification {
    std::string name;
};
PIPFOLD_JSON_DECLARE(HttpNotification)

}  // namespace pipfold::NetWork
