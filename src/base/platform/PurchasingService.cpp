#include "base/platform/PurchasingService.h"

#include "base/engine/Log.h"

namespace platform {
namespace {
std::shared_ptr<PurchasingService>& Slot() {
    static std::shared_ptr<PurchasingService> slot;
    return slot;
}
}  // namespace

const char* ReasonName(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Unknown";
}

const char* ReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

PurchasingService& PurchasingService::Current() {
    auto& slot = Slot();
    // Setting a null service brings the desktop one back at the next call, with an empty product
    // list.
    if (!slot) slot = std::make_shared<DesktopPurchasingService>();
    return *slot;
}

void PurchasingService::SetCurrent(std::shared_ptr<PurchasingService> service) {
    Slot() = std::move(service);
}

void DesktopPurchasingService::Initialize(StoreListener* listener,
                                          std::vector<ProductDefinition> products) {
    // Stored before the listener is told, so products() is already filled inside OnInitialized. A
    // second call replaces the list.
    products_ = std::move(products);
    std::string names;
    for (const auto& p : products_) names += (names.empty() ? "" : ", ") + p.id;
    engine::Log::Info("purchasing (desktop): initialised with " + names);
    // Both pointers refer to members of this service and are valid only while it lives.
    if (listener) listener->OnInitialized(&controller_, &extensions_);
}

// No pending purchases are tracked here, so confirming only logs and the same product may be
// confirmed repeatedly.
void DesktopPurchasingService::ConfirmPendingPurchase(const Product& product) {
    engine::Log::Info("purchasing (desktop): " + product.storeSpecificId + " consumed");
}

void DesktopPurchasingService::RestoreTransactions(std::function<void(bool)> done) {
    // Nothing was ever bought through this service on the desktop.
    if (done) done(false);
}

}  // namespace platform
