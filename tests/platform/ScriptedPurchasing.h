#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/platform/AndroidBridge.h"
#include "base/platform/PurchasingService.h"

namespace pipfold::test {

// Test double of the purchasing service: initialises as scripted and reports
// the purchases and failures a test asks for.
class ScriptedPurchasingService : public platform::PurchasingService {
  public:
    // Initialisation fails with this reason while set.
    std::optional<platform::InitializationFailureReason> failInitialization;

    void Initialize(platform::StoreListener* listener,
                    std::vector<platform::ProductDefinition> products) override;
    void ConfirmPendingPurchase(const platform::Product& product) override;
    void RestoreTransactions(std::function<void(bool)> done) override;

    // Hands a purchase of `productId` to the listener; its answer.
    platform::PurchaseProcessingResult ReportPurchase(const std::string& productId);
    void ReportFailure(const std::string& productId, platform::PurchaseFailureReason reason);

    int initializeCalls = 0;
    std::vector<platform::ProductDefinition> products;
    std::vector<std::string> confirmed;
    int restoreRequests = 0;

  private:
    platform::StoreListener* listener_ = nullptr;
    platform::StoreController controller_{this};
    platform::ExtensionProvider extensions_{this};
};

// Test double of the Android bridge: grants what the test says and records requests.
class ScriptedAndroidBridge : public platform::AndroidBridge {
  public:
    [[nodiscard]] bool HasUserAuthorizedPermission(const std::string& permission) const override {
        return granted.contains(permission);
    }
    void RequestUserPermission(const std::string& permission) override {
        requests.push_back(permission);
    }

    std::set<std::string, std::less<>> granted;
    std::vector<std::string> requests;
};

}  // namespace pipfold::test
