/*
 * Sells store products and credits confirmed purchases to the score keeper. They arrive by two
 * routes: a deposit, opened by BuyProductIdCustom and confirmed through FunctionDefine's callback
 * lists to OnChargeSuccess, and the platform store, whose reports pass through IapReports to
 * ProcessPurchase. Each route looks the product up in its own table and then calls Credit, which
 * saves the balance and any order record in one transaction. Start must run before either route
 * can reach an object, since it sets live_ and joins the lists. The store controller and extension
 * provider are static, so successive IAP objects share them.
 */
#include "store/iap/IAP.h"

#include <array>
#include <optional>

#include "deposit/PanelRoutes.h"
#include "engine/PlayerPrefs.h"
#include "engine/PrefsStore.h"
#include "platform/Services.h"
#include "progress/ScoreHandler.h"
#include "screens/InGameGUI.h"
#include "screens/SettingsGUI.h"
#include "screens/SoundsManager.h"
#include "store/FunctionDefine.h"
#include "store/iap/OrderBook.h"
#include "util/DebugLog.h"
#include "util/HelperFuncs.h"

namespace pipfold::CompleteProject {

namespace {

constexpr const char* kPass = "ProcessPurchase: PASS. Product: '{0}'";
constexpr const char* kPassAndroid = "ProcessPurchaseAndroid: PASS. Product: '{0}'";
constexpr const char* kFail = "ProcessPurchase: FAIL. Unrecognized product: '{0}'";

// What one product gives. With coins at 0 and doubleCoins false, as in the
// kProductIDRemovesAdvertisment rows, Credit changes no balance and at most records the order.
struct CreditRow {
    const char* productId;
    const char* passText;
    int coins;         // added through increaseSpecialPoints
    bool doubleCoins;  // sets the double-coins flag instead
};

// A confirmed deposit charge. The three older coin packs credit the table
// row's coins here, not the number in their ids.
constexpr std::array<CreditRow, 13> kDepositCredits = {{
    {IAP::kProductIDRemovesAdvertisment, kPass, 0, false},
    {IAP::kProductIDDoubleCoins, kPass, 0, true},
    {IAP::kProductID1000Coins, kPass, 1000, false},
    {IAP::kProductID4000Coins, kPass, 4000, false},
    {IAP::kProductID20000Coins, kPass, 20000, false},
    {IAP::kProductIDoubleCoinsInAndroid, kPassAndroid, 0, true},
    {IAP::kProductI1000CoinsInAndroid, kPassAndroid, 500, false},
    {IAP::kProductI4000CoinsInAndroid, kPassAndroid, 1000, false},
    {IAP::kProductI20000CoinsInAndroid, kPassAndroid, 2000, false},
    {IAP::kProductI5000CoinsInAndroid, kPassAndroid, 5000, false},
    {IAP::kProductI10000CoinsInAndroid, kPassAndroid, 10000, false},
    {IAP::kProductI20000NewCoinsInAndroid, kPassAndroid, 20000, false},
    {IAP::kProductI50000CoinsInAndroid, kPassAndroid, 50000, false},
}};

// A purchase the platform service reports: its own table, where the three
// older packs credit the number in their ids, and no newer packs.
constexpr std::array<CreditRow, 9> kPlatformCredits = {{
    {IAP::kProductIDRemovesAdvertisment, kPass, 0, false},
    {IAP::kProductIDDoubleCoins, kPass, 0, true},
    {IAP::kProductID1000Coins, kPass, 1000, false},
    {IAP::kProductID4000Coins, kPass, 4000, false},
    {IAP::kProductID20000Coins, kPass, 20000, false},
    {IAP::kProductIDoubleCoinsInAndroid, kPassAndroid, 0, true},
    {IAP::kProductI1000CoinsInAndroid, kPassAndroid, 1000, false},
    {IAP::kProductI4000CoinsInAndroid, kPassAndroid, 4000, false},
    {IAP::kProductI20000CoinsInAndroid, kPassAndroid, 20000, false},
}};

// Compares the text of the ids, not their pointers, and returns null for an id the table lacks.
// The result points into a table that lives as long as the program.
template <std::size_t N>
const CreditRow* Find(const std::array<CreditRow, N>& table, const std::string& productId) {
    for (const CreditRow& row : table)
        if (productId == row.productId) return &row;
    return nullptr;
}

// Edits its own copy of the template; 3 is the length of the placeholder. With kPass and the id
// abc the result is ProcessPurchase: PASS. Product: 'abc'. A text without the placeholder comes
// back unchanged.
std::string WithId(std::string text, const std::string& id) {
    auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, id);
    return text;
}

}  // namespace

// The listener the service is given. The service outlives any one IAP
// object, so its reports go to the live one; with none, a purchase stays
// pending at the service, to be reported again, rather than being lost.
class IapReports : public platform::StoreListener {
  public:
    void OnInitialized(platform::StoreController* controller,
                       platform::ExtensionProvider* extensions) override {
        if (IAP* iap = IAP::live_) {
            iap->OnInitialized(controller, extensions);
        } else {
            // Both pointers are static, so an IAP that starts later finds the controller set and
            // does not initialize the service again.
            IAP::m_StoreController = controller;
            IAP::m_StoreExtensionProvider = extensions;
        }
    }
    void OnInitializeFailed(platform::InitializationFailureReason reason) override {
        if (IAP* iap = IAP::live_) iap->OnInitializeFailed(reason);
    }
    void OnInitializeFailed(platform::InitializationFailureReason reason,
                            const std::string& message) override {
        if (IAP* iap = IAP::live_) iap->OnInitializeFailed(reason, message);
    }
    platform::PurchaseProcessingResult ProcessPurchase(
        const platform::PurchaseEventArgs& args) override {
        if (IAP* iap = IAP::live_) return iap->ProcessPurchase(args);
        DebugLog::LogWarning("ProcessPurchase: no store in the scene; " +
                             args.purchasedProduct.storeSpecificId + " stays pending");
        return platform::PurchaseProcessingResult::Pending;
    }
    void OnPurchaseFailed(const platform::Product& product,
                          platform::PurchaseFailureReason reason) override {
        if (IAP* iap = IAP::live_) iap->OnPurchaseFailed(product, reason);
    }
};

namespace {
// Built at the first call and kept until the program ends, so the address given to the service
// stays valid when scenes change.
IapReports& Reports() {
    static IapReports reports;
    return reports;
}
}  // namespace

// Builds what the deposit panel is given from the product's table row. An unknown id falls back to
// the row of kProductI1000CoinsInAndroid, which the table must therefore contain.
NetWork::Commodity IAP::CommodityFor(const std::string& productId) {
    const auto& table = FunctionDefine::ProductDataDict;
    auto it = table.find(productId);
    if (it == table.end()) it = table.find(kProductI1000CoinsInAndroid);
    const ProductData& row = it->second;
    NetWork::Commodity c;
    c.id = row.index;
    c.amount = row.amount;
    c.extra_items.emplace();
    c.extra_items->Set("2", row.coinCount);
    c.posision = row.index;
    c.productId = row.productId;
    return c;
}

// Only opens the deposit panel; nothing is credited here. The coins come later, when the charge is
// confirmed to OnChargeSuccess.
void IAP::BuyProductIdCustom(const std::string& productId) {
    NetWork::Commodity commodity = CommodityFor(productId);
    // Coins bought now would live in memory only and vanish at exit.
    if (!OrderBook::CanKeepMoney()) {
        DebugLog::LogError("BuyProductIdCustom: the preference store is not on disk; no purchase");
        HelperFuncs::ShowNotification(kNoSaveNotice);
        return;
    }
    if (auto& show = PanelRoutes::Get().showDeposit) {
        show(commodity);
    } else {
        DebugLog::LogError("BuyProductIdCustom: no deposit panel to open for " +
                           commodity.productId);
    }
}

// The order number comes from the hub, not from the commodity. A malformed number or one already
// credited stops the credit, so a repeated confirmation adds nothing. An empty number, as when
// there is no hub, skips both checks and leaves no order record. Whatever the result, StoreTest
// runs and the store, if set, is closed.
void IAP::OnChargeSuccess(const NetWork::Commodity& commodity) {
    DebugLog::Log("OnChargeSuccess productId = " + commodity.productId);
    FunctionDefine* hub = FunctionDefine::Instance();
    std::string orderNo = hub ? hub->ConfirmingOrder() : std::string();
    if (!orderNo.empty() && !OrderBook::IsOrderNumber(orderNo)) {
        DebugLog::LogError("OnChargeSuccess: refused a confirmation naming no valid order");
    } else if (!orderNo.empty() && OrderBook::IsCredited(orderNo)) {
        DebugLog::LogWarning("OnChargeSuccess: order " + orderNo +
                             " was credited before; this confirmation credits nothing");
    } else if (const CreditRow* row = Find(kDepositCredits, commodity.productId)) {
        DebugLog::LogError(WithId(row->passText, commodity.productId));
        // The deposit table sets the amount: kProductI4000CoinsInAndroid gives 1000 here, while
        // ProcessPurchase gives 4000 for the same id.
        Credit(row->coins, row->doubleCoins, orderNo);
    } else {
        DebugLog::LogError(WithId(kFail, commodity.productId));
    }
    StoreTest();
    if (_store) _store->CloseStore();
}

void IAP::OnChargeFailed(const NetWork::Commodity& commodity) {
    DebugLog::Log("OnChargeFailed productId = " + commodity.productId);
}

void IAP::Credit(int coins, bool doubleCoins, const std::string& orderNo) {
    ScoreHandler* score = ScoreHandler::instance;
    // Returning before MarkCredited leaves the order unrecorded, so a later confirmation of it can
    // still be credited.
    if (!score) {
        DebugLog::LogError("no score keeper in the scene: nothing credited");
        return;
    }
    // The transaction covers the preference store, not this member in memory, so the old balance
    // is kept for a failed commit.
    const int before = score->specialPoints;
    // The balance and the order record land together or not at all.
    engine::PrefsStore::Transaction tx(engine::PlayerPrefs::Store());
    if (doubleCoins) {
        score->SaveDoubleCoinsState();
    } else if (coins != 0) {
        score->increaseSpecialPoints(coins);
    }
    // Must stay between the opening of tx and Commit. It also takes the order off the pending
    // list, so a saved credit ends the queries about it.
    if (!orderNo.empty()) OrderBook::MarkCredited(orderNo);
    if (!tx.Commit()) {
        // If the balance was 300 before the credit, a failed save puts it back to 300, whatever
        // increaseSpecialPoints had made it. The double-coins state is loaded again for the same
        // reason, and the coin display is refreshed last so that it shows the restored balance.
        score->specialPoints = before;
        score->LoadDoubleCoinsState();
        if (InGameGUI::instance) InGameGUI::instance->RefreshCoins();
        DebugLog::LogError("the credit could not be saved; nothing credited");
    }
}

void IAP::StoreTest() {
    if (StorePanel* store = StorePanel::Current()) store->Test();
}

void IAP::Start() {
    // Set before the service is initialized, so a report sent during that call already finds this
    // object.
    live_ = this;
    if (!m_StoreController) InitializePurchasing();
    FunctionDefine* hub = FunctionDefine::Instance();
    if (!hub) {
        DebugLog::LogError("IAP: no payment hub; charge results will not reach the store");
        return;
    }
    // Removing first means that a repeated Start still leaves one entry for each handler, and one
    // charge is not handled twice.
    hub->chargeSuccessCallBackParams1.Remove(this, &IAP::OnChargeSuccess);
    hub->chargeFailCallBackParams1.Remove(this, &IAP::OnChargeFailed);
    hub->chargeSuccessCallBackParams1.Add(this, &IAP::OnChargeSuccess);
    hub->chargeFailCallBackParams1.Add(this, &IAP::OnChargeFailed);
}

// Leaves both lists so that no charge result is delivered to a destroyed object.
void IAP::OnDestroy() {
    if (FunctionDefine* hub = FunctionDefine::Instance()) {
        hub->chargeSuccessCallBackParams1.Remove(this, &IAP::OnChargeSuccess);
        hub->chargeFailCallBackParams1.Remove(this, &IAP::OnChargeFailed);
    }
}

// Both pointers matter: purchases are confirmed through the controller, and restores go through
// the extension provider.
bool IAP::IsInitialized() {
    return m_StoreController != nullptr && m_StoreExtensionProvider != nullptr;
}

void IAP::InitializePurchasing() {
    if (IsInitialized()) return;
    using platform::ProductType;
    // The ids registered here all have rows in kPlatformCredits. An id added here needs a row
    // there too, or ProcessPurchase will not recognize it.
    platform::PurchasingService::Current().Initialize(
        &Reports(), {{kProductIDoubleCoinsInAndroid, ProductType::Consumable},
                     {kProductI1000CoinsInAndroid, ProductType::Consumable},
                     {kProductI4000CoinsInAndroid, ProductType::Consumable},
                     {kProductI20000CoinsInAndroid, ProductType::Consumable}});
}

void IAP::OnInitialized(platform::StoreController* controller,
                        platform::ExtensionProvider* extensions) {
    DebugLog::Log("OnInitialized: PASS");
    m_StoreController = controller;
    m_StoreExtensionProvider = extensions;
}

void IAP::OnInitializeFailed(platform::InitializationFailureReason reason) {
    DebugLog::Log(std::string("OnInitializeFailed InitializationFailureReason:") +
                  platform::ReasonName(reason));
}

void IAP::OnInitializeFailed(platform::InitializationFailureReason /*reason*/,
                             const std::string& /*message*/) {}

// A purchase from the platform store carries no payment-center order number, so Credit gets an
// empty one and records no order.
platform::PurchaseProcessingResult IAP::ProcessPurchase(const platform::PurchaseEventArgs& args) {
    const std::string& id = args.purchasedProduct.storeSpecificId;
    if (const CreditRow* row = Find(kPlatformCredits, id)) {
        DebugLog::LogError(WithId(row->passText, id));
        Credit(row->coins, row->doubleCoins, {});
    } else {
        DebugLog::LogError(WithId(kFail, id));
    }
    StoreTest();
    // Comes after the credit, so a stop between the two leaves the purchase unconfirmed at the
    // service rather than confirmed and never credited.
    if (m_StoreController && m_StoreController->service)
        m_StoreController->service->ConfirmPendingPurchase(args.purchasedProduct);
    return platform::PurchaseProcessingResult::Complete;
}

void IAP::OnPurchaseFailed(const platform::Product& product,
                           platform::PurchaseFailureReason reason) {
    DebugLog::Log("OnPurchaseFailed: FAIL. Product: '" + product.storeSpecificId +
                  "', PurchaseFailureReason: " + platform::ReasonName(reason));
    StoreTest();
}

// Ends in one of three ways. Before initialization, StoreTest runs and the settings panel stays
// open. On a platform other than the two named below, the panel closes and no restore is asked
// for. Otherwise the restore starts and the panel closes without depending on the answer.
void IAP::RestorePurchases() {
    SoundsManager::Play(&SoundsManager::button);
    if (!IsInitialized()) {
        DebugLog::Log("RestorePurchases FAIL. Not initialized.");
        StoreTest();
        return;
    }
    const std::string& platformName = platform::Services::Device().platformName;
    if (platformName != "IPhonePlayer" && platformName != "OSXPlayer") {
        if (SettingsGUI::instance) SettingsGUI::instance->CloseSettingGUI();
        DebugLog::Log("RestorePurchases FAIL. Not supported on this platform. Current = " +
                      platformName);
        return;
    }
    DebugLog::Log("RestorePurchases started ...");
    // IsInitialized has already shown the provider to be set. The callback captures nothing, so it
    // can run after this object is gone.
    m_StoreExtensionProvider->service->RestoreTransactions([](bool result) {
        DebugLog::Log(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
                      ". If no further messages, no purchases available to restore.");
    });
    if (SettingsGUI::instance) SettingsGUI::instance->CloseSettingGUI();
}

}  // namespace pipfold::CompleteProject
