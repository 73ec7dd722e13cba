#pragma once

#include <string>

#include "base/engine/Vector2.h"

namespace pipfold {

class Util {
  public:
    // A short notice over the game (the phone's toast); it fades after two seconds.
    static void showToast(const std::string& content);

    // Where the notice stands: a one-line notice's centre this far below the
    // top, this size; each further line of a longer one adds kLineHeight below.
    static constexpr float kTopGap = 50;
    static constexpr engine::Vector2 kSize{700, 84};
    static constexpr int kFontSize = 36;
    static constexpr float kLineHeight = 44;
    static constexpr int kMostLines = 4;

    // How many lines `content` takes on the notice, reckoned on the wide side
    // (the fonts are the machine's): a panel a line too tall is better than
    // words outside it.
    [[nodiscard]] static int NoticeLines(const std::string& content);
};

}  // namespace pipfold
