#pragma once

#include <functional>

#include "base/net/server/Commodity.h"
#include "ui/deposit/routes/WebViewParams.h"

namespace pipfold {

// The payment panels open and close one another (deposit panel → card form →
// web view, and back) without linking to one another: each panel fills its own
// entries while it lives and clears them when it is destroyed. An empty entry
// means that panel is not in the scene.
struct PanelRoutes {
    std::function<void(const NetWork::Commodity&)> showDeposit;     // DepositInfoUI::Show
    std::function<void(bool isRealClose)> closeDeposit;             // DepositInfoUI::ClosePanel
    std::function<void(const NetWork::Commodity&)> showCreditCard;  // CreditCardUI::Show
    std::function<void()> closeCreditCard;                          // CreditCardUI::CloseUI
    std::function<void(const NetWork::Commodity&, const WebViewParams&)>
        showWebView;  // WebViewCanvas::Show

    [[nodiscard]] static PanelRoutes& Get() {
        static PanelRoutes routes;
        return routes;
    }
};

}  // namespace pipfold
