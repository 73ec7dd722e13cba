/*
 * A plain JSON record that Response holds as an optional member, so an answer may come without
 * one.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/util/JsonHelper.h"

namespace pipfold::NetWork {

struct PopupNotice {
    std::int32_t id = 0;
    std::int32_t type = 0;
    std::int32_t start_time = 0;
    std::int32_t end_time = 0;
    std::string title;
    std::string describe;
};
PIPFOLD_JSON_DECLARE(PopupNotice)

}  // namespace pipfold::NetWork
