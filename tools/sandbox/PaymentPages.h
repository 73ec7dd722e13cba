#pragma once

#include <string>

#include "LocalAccess.h"
#include "SandboxContext.h"

namespace httplib {
class Server;
}

namespace pipfold::sandbox {

// The payment pages: /checkout/ORDER shows the order with Pay and Cancel; both end on a
// marker address (/checkout/return/paid or /checkout/return/cancelled) the web view watches.
// Both want this sandbox's address in Host; the buttons' forms carry the order's form token.
class PaymentPages {
  public:
    PaymentPages(SandboxContext& context, const LocalAccess& access)
        : context_(context), access_(access) {}
    void Register(httplib::Server& server);

    // The helper script handed out with card pages: it defines the page function all()
    // the web view runs, which marks the Pay button as ready.
    [[nodiscard]] static const std::string& HelperScript();
    // The address fragment that selects the helper script.
    static constexpr const char* kHelperSubString = "/checkout/";

    [[nodiscard]] static std::string HtmlEscape(const std::string& text);

  private:
    SandboxContext& context_;
    const LocalAccess& access_;
};

}  // namespace pipfold::sandbox
