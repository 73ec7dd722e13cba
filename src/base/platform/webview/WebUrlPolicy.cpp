/*
 * Leaves the decision to IsPaymentPageAddress, so loads and navigations share one rule.
 */
#include "base/platform/webview/WebUrlPolicy.h"

#include "base/platform/Url.h"

namespace platform {

bool WebUrlPolicy::IsLoadable(const std::string& url, const std::string& paymentServer) {
    return IsPaymentPageAddress(url, paymentServer);
}

}  // namespace platform
