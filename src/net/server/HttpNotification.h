/*
 * JSON record that carries a single name and nothing else.
 */
#pragma once

#include <string>

#include "util/JsonHelper.h"

namespace pipfold::NetWork {

struct HttpNotification {
    std::string name;
};
PIPFOLD_JSON_DECLARE(HttpNotification)

}  // namespace pipfold::NetWork
