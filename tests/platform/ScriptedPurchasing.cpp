/*
 * Plays the store's part under a test's control: Initialize remembers the listener and answers it
 * at once, and the Report methods later pass purchases and failures to that same listener. They
 * use it without a check, so a test must call Initialize with a listener before either of them.
 */
#include "ScriptedPurchasing.h"

namespace pipfold::test {

void ScriptedPurchasingService::Initialize(platform::StoreListener* listener,
                                           std::vector<platform::ProductDefinition> defs) {
    ++initializeCalls;
    listener_ = listener;
    products = std::move(defs);
    // The call and the products are recorded even when there is no listener to answer.
    if (!listener_) return;
    if (failInitialization) {
        listener_->OnInitializeFailed(*failInitialization);
    } else {
        // The listener receives pointers to members of this object, so they are valid only as long
        // as the service lives.
        listener_->OnInitialized(&controller_, &extensions_);
    }
}

void ScriptedPurchasingService::ConfirmPendingPurchase(const platform::Product& product) {
    confirmed.push_back(product.storeSpecificId);
}

void ScriptedPurchasingService::RestoreTransactions(std::function<void(bool)> done) {
    ++restoreRequests;
    if (done) done(true);
}

platform::PurchaseProcessingResult ScriptedPurchasingService::ReportPurchase(
    const std::string& productId) {
    platform::PurchaseEventArgs args{{productId, platform::ProductType::Consumable}};
    return listener_->ProcessPurchase(args);
}

void ScriptedPurchasingService::ReportFailure(const std::string& productId,
                                              platform::PurchaseFailureReason reason) {
    listener_->OnPurchaseFailed({productId, platform::ProductType::Consumable}, reason);
}

}  // namespace pipfold::test
