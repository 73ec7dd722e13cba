#pragma once

#include <string>

#include "base/platform/UrlOpener.h"

namespace platform {

// Opens an address in a new tab of the browser the game runs in (without a
// way back to the game's page). A tab the browser blocks is reported as a
// failure, as an opener that gave up is on the desktop.
class BrowserUrlOpener : public UrlOpener {
  public:
    bool Open(const std::string& url) override;
};

}  // namespace platform
