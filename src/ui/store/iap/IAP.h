#pragma once

#include <functional>
#include <string>

#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "base/net/server/Commodity.h"
#include "base/payment/ProductData.h"
#include "base/payment/ProductIds.h"
#include "base/platform/PurchasingService.h"
#include "ui/store/iap/StorePanel.h"

namespace pipfold::CompleteProject {

// The purchase entry points, the crediting of confirmed charges and the
// connection to the platform purchasing service. Every pack is sold through
// the deposit flow; the service is only initialised and its reports handled.
class IAP : public engine::Component, public platform::StoreListener, public ProductIds {
  public:
    using ProductData = pipfold::ProductData;
    // Shown instead of the deposit panel while the preference store cannot reach the disk.
    static constexpr const char* kNoSaveNotice =
        "Purchases are unavailable: the game cannot save your coins right now.";

    // The store panel closed after a credit (set in the scene).
    engine::Ref<StorePanel> _store;

    void BuyDoubleCoins() { BuyProductIdCustom(kProductIDoubleCoinsInAndroid); }
    void Buy1000Coins() { BuyProductIdCustom(kProductI1000CoinsInAndroid); }
    void Buy4000Coins() { BuyProductIdCustom(kProductI4000CoinsInAndroid); }
    void Buy20000Coins() { BuyProductIdCustom(kProductI20000CoinsInAndroid); }
    void Buy5000Coins() { BuyProductIdCustom(kProductI5000CoinsInAndroid); }
    void Buy10000Coins() { BuyProductIdCustom(kProductI10000CoinsInAndroid); }
    void Buy20000NewCoins() { BuyProductIdCustom(kProductI20000NewCoinsInAndroid); }
    void Buy50000Coins() { BuyProductIdCustom(kProductI50000CoinsInAndroid); }

    void BuyProductID(const std::string& productId) { BuyProductIdCustom(productId); }
    // Builds the commodity of the pack (an unknown id sells the 500-coin pack)
    // and opens the deposit panel. Nothing is charged here.
    void BuyProductIdCustom(const std::string& productId);
    [[nodiscard]] static NetWork::Commodity CommodityFor(const std::string& productId);

    // Success-list handler. Inside a confirmation that names its order, an
    // order already credited credits nothing; the balance and the order record
    // are written in one transaction synced to disk.
    void OnChargeSuccess(const NetWork::Commodity& commodity);
    void OnChargeFailed(const NetWork::Commodity& commodity);

    void RestorePurchases();
    void InitializePurchasing();
    [[nodiscard]] static bool IsInitialized();

    // Listener operations of the purchasing service.
    void OnInitialized(platform::StoreController* controller,
                       platform::ExtensionProvider* extensions) override;
    void OnInitializeFailed(platform::InitializationFailureReason reason) override;
    void OnInitializeFailed(platform::InitializationFailureReason reason,
                            const std::string& message) override;
    platform::PurchaseProcessingResult ProcessPurchase(
        const platform::PurchaseEventArgs& args) override;
    void OnPurchaseFailed(const platform::Product& product,
                          platform::PurchaseFailureReason reason) override;

    // Shared by every IAP object: the service is initialised once.
    inline static platform::StoreController* m_StoreController = nullptr;
    inline static platform::ExtensionProvider* m_StoreExtensionProvider = nullptr;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    friend class IapReports;
    // The IAP the service's reports go to: the last one started and still alive.
    inline static engine::Ref<IAP> live_;
    // +coins, or the double-coins flag; with an order, once per order.
    // True once the credit is saved.
    static bool Credit(int coins, bool doubleCoins, const std::string& orderNo);
    static void StoreTest();
};

}  // namespace pipfold::CompleteProject
