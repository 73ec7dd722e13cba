#pragma once

#include <string>

#include "core/Event.h"

namespace pipfold {

// Short notices for the player, shown over whatever is on screen.
struct NoticeEvents {
    static inline Event<const std::string& /*text*/> Notice;
};

}  // namespace pipfold
