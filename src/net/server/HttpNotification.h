#pragma once

#include <string>

#include "util/JsonHelper.h"

namespace pipfold::NetWork {

struct HttpNotification {
    std::string name;
};
PIPFOLD_JSON_RECORD(HttpNotification, name)

}  // namespace pipfold::NetWork
