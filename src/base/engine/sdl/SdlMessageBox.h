#pragma once

#include <string>

namespace engine {

// A message for a player who started the game from a menu and sees no console.
class SdlMessageBox {
  public:
    // Shows a modal box and returns once it is closed; false where no box can
    // show (no display), so the caller's console line stays the only word.
    static bool ShowError(const std::string& title, const std::string& text);
};

}  // namespace engine
