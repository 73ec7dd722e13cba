#pragma once

#include <string>

namespace platform {

// Which addresses a web view may show. The in-app browser is there for payment
// pages: https to any host, or plain http to the configured server when it runs
// on this machine (`paymentServer`, its base address). Local files, data, script
// and app schemes, other local ports and plain-http hosts elsewhere are not.
class WebUrlPolicy {
  public:
    [[nodiscard]] static bool IsLoadable(const std::string& url, const std::string& paymentServer);
};

}  // namespace platform
