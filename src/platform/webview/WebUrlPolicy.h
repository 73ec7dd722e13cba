#pragma once

#include <string>

namespace platform {

// Which addresses a web view may show: http and https with a host, nothing
// with control characters. Local files, data, script and app schemes are not.
class WebUrlPolicy {
  public:
    [[nodiscard]] static bool IsLoadable(const std::string& url);
};

}  // namespace platform
