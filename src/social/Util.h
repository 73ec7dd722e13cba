#pragma once

#include <string>

#include "engine/Vector2.h"

namespace pipfold {

class Util {
  public:
    // A short notice over the game (the phone's toast); it fades after two seconds.
    static void showToast(const std::string& content);

    // Where the notice stands: its centre this far below the top, this size.
    static constexpr float kTopGap = 50;
    static constexpr engine::Vector2 kSize{700, 84};
};

}  // namespace pipfold
