#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class ProductType { Consumable, NonConsumable, Subscription };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

// A product the service knows, as its reports name it.
struct Product {
    std::string storeSpecificId;
    ProductType type = ProductType::Consumable;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
enum class PurchaseProcessingResult { Complete, Pending };

[[nodiscard]] const char* ReasonName(InitializationFailureReason reason);
[[nodiscard]] const char* ReasonName(PurchaseFailureReason reason);

class PurchasingService;

// What the service hands out once initialised: the controller of purchases
// and the extensions of the platform stores.
struct StoreController {
    PurchasingService* service = nullptr;
};
struct ExtensionProvider {
    PurchasingService* service = nullptr;
};

struct PurchaseEventArgs {
    Product purchasedProduct;
};

// The game side of the service: its reports arrive here.
class StoreListener {
  public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized(StoreController* controller, ExtensionProvider* extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason,
                                    const std::string& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& args) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

// The platform's in-app purchasing. The game initialises it and handles its
// reports; purchases are sold through the deposit flow instead.
class PurchasingService {
  public:
    virtual ~PurchasingService() = default;
    // Reports through `listener` (which must outlive the service's use of it).
    virtual void Initialize(StoreListener* listener, std::vector<ProductDefinition> products) = 0;
    // A purchase handed to ProcessPurchase is finished (consumed).
    virtual void ConfirmPendingPurchase(const Product& product) = 0;
    // Apple's restore; `done` gets whether it ran.
    virtual void RestoreTransactions(std::function<void(bool)> done) = 0;

    // The service the game uses; the desktop simulation unless one was set.
    [[nodiscard]] static PurchasingService& Current();
    static void SetCurrent(std::shared_ptr<PurchasingService> service);
};

// The desktop simulation: initialises at once with the products it is given,
// logs them, and never reports a purchase by itself.
class DesktopPurchasingService : public PurchasingService {
  public:
    void Initialize(StoreListener* listener, std::vector<ProductDefinition> products) override;
    void ConfirmPendingPurchase(const Product& product) override;
    void RestoreTransactions(std::function<void(bool)> done) override;

    [[nodiscard]] const std::vector<ProductDefinition>& products() const { return products_; }

  private:
    std::vector<ProductDefinition> products_;
    StoreController controller_{this};
    ExtensionProvider extensions_{this};
};

}  // namespace platform
