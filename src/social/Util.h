#pragma once

#include <string>

namespace pipfold {

class Util {
  public:
    // A short notice over the game (the phone's toast); it fades after two seconds.
    static void showToast(const std::string& content);
};

}  // namespace pipfold
