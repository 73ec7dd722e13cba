#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScriptedPurchasing.h"
#include "base/engine/GameObject.h"
#include "base/net/server/Commodity.h"
#include "base/payment/FunctionDefine.h"
#include "board/progress/ScoreHandler.h"
#include "ui/store/iap/IAP.h"
#include "ui/store/iap/StorePanel.h"

namespace pipfold::test {

// Stands in for the coin store panel: counts what the purchase core asks of it.
class CountingStorePanel : public StorePanel {
  public:
    void Test() override { ++tests; }
    void CloseStore() override { ++closes; }
    int tests = 0;
    int closes = 0;
};

// The objects a purchase touches, in the current engine: the hub (unless one
// is there), the score keeper, the store panel and an IAP. The purchasing
// service and the Android bridge are test doubles, the deposit panel records
// what it is shown.
class PurchaseScene {
  public:
    PurchaseScene();
    ~PurchaseScene();

    // Adds an IAP closing the store panel; it registers on its first frame.
    CompleteProject::IAP* AddIap();
    [[nodiscard]] int coins() const;

    FunctionDefine* hub = nullptr;
    ScoreHandler* score = nullptr;
    CountingStorePanel* store = nullptr;
    std::shared_ptr<ScriptedPurchasingService> service =
        std::make_shared<ScriptedPurchasingService>();
    std::shared_ptr<ScriptedAndroidBridge> bridge = std::make_shared<ScriptedAndroidBridge>();
    std::vector<NetWork::Commodity> shown;  // what the deposit panel was opened with

  private:
    // The scene's own deposit panel, if any, gets its route back afterwards.
    std::function<void(const NetWork::Commodity&)> savedShowDeposit_;
};

// The commodity the store builds for `productId`.
[[nodiscard]] NetWork::Commodity PackOf(const std::string& productId);

}  // namespace pipfold::test
