#pragma once

#include <string>

#include "SandboxContext.h"

namespace httplib {
class Server;
}

namespace pipfold::sandbox {

// The payment pages: /checkout/ORDER shows the order with Pay and Cancel; both end on a
// marker address (/checkout/return/paid or /checkout/return/cancelled) the web view watches.
class PaymentPages {
  public:
    explicit PaymentPages(SandboxContext& context) : context_(context) {}
    void Register(httplib::Server& server);

    // The helper script handed out with card pages: it defines the page function all()
    // the web view runs, which marks the Pay button as ready.
    [[nodiscard]] static const std::string& HelperScript();
    // The address fragment that selects the helper script.
    static constexpr const char* kHelperSubString = "/checkout/";

    [[nodiscard]] static std::string HtmlEscape(const std::string& text);

  private:
    SandboxContext& context_;
};

}  // namespace pipfold::sandbox
