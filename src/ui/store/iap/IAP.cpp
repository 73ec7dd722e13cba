/*
 * Opens the deposit panel for a chosen pack, and turns confirmed charges and platform purchase
 * reports into coins or the double-coins flag. A buy call builds a commodity and hands it to the
 * panel's route; the result comes back through the payment hub's lists to OnChargeSuccess, which
 * checks the order against OrderBook before calling Credit. Platform reports take a second path:
 * one long-lived listener passes them to the live IAP, whose ProcessPurchase credits from another
 * catalogue column without an order number. Start has to run first, since it sets the live object
 * and joins the hub's lists. The controller and extension pointers are static, so a later IAP
 * object finds the service already set up.
 */
#include "ui/store/iap/IAP.h"

#include <optional>

#include "base/engine/PlayerPrefs.h"
#include "base/engine/PrefsStore.h"
#include "base/payment/FunctionDefine.h"
#include "base/payment/ProductCatalogue.h"
#include "base/platform/Services.h"
#include "base/util/DebugLog.h"
#include "base/util/HelperFuncs.h"
#include "board/progress/ScoreHandler.h"
#include "play/SceneContext.h"
#include "ui/deposit/pack/PackLabel.h"
#include "ui/deposit/routes/PanelRoutes.h"
#include "ui/screens/InGameGUI.h"
#include "ui/screens/SettingsGUI.h"
#include "ui/screens/SoundsManager.h"
#include "ui/store/iap/OrderBook.h"

namespace pipfold::CompleteProject {

namespace {

constexpr const char* kPass = "ProcessPurchase: PASS. Product: '{0}'";
constexpr const char* kPassAndroid = "ProcessPurchaseAndroid: PASS. Product: '{0}'";
constexpr const char* kFail = "ProcessPurchase: FAIL. Unrecognized product: '{0}'";

// What one product gives, whichever column it was read from. Credit looks at doubleCoins first, so
// a row with the flag set adds no coins.
struct CreditRow {
    const char* passText;
    int coins;         // added through increaseSpecialPoints
    bool doubleCoins;  // sets the double-coins flag instead
};

// A confirmed deposit charge. The three older coin packs credit the catalogue's
// coins here, not the number in their ids.
std::optional<CreditRow> DepositCredit(const std::string& productId) {
    const ProductCatalogue::Row* row = ProductCatalogue::Find(productId);
    if (!row) return std::nullopt;
    return CreditRow{row->androidPass ? kPassAndroid : kPass, row->depositCoins, row->doubleCoins};
}

// A purchase the platform service reports: its own column, where the three
// older packs credit the number in their ids, and no newer packs.
std::optional<CreditRow> PlatformCredit(const std::string& productId) {
    // A catalogue row without platformRow is treated like an unknown id, so ProcessPurchase logs
    // it as unrecognized.
    const ProductCatalogue::Row* row = ProductCatalogue::Find(productId);
    if (!row || !row->platformRow) return std::nullopt;
    return CreditRow{row->androidPass ? kPassAndroid : kPass, row->platformCoins, row->doubleCoins};
}

// Fills the first {0} of a message: "Product: '{0}'" with the id abc becomes "Product: 'abc'". A
// text without the placeholder comes back unchanged.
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
            // Kept even with no live object: the next IAP to start then finds a controller and
            // does not initialise the service again.
            IAP::m_StoreController = controller;
            IAP::m_StoreExtensionProvider = extensions;
        }
    }
    // Dropped when no IAP is live. The controller pointer is not touched, so if it is still null
    // the next Start tries again.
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
// Built on the first call and kept until the program ends, so the pointer given to the service
// stays valid while IAP objects come and go.
IapReports& Reports() {
    static IapReports reports;
    return reports;
}
}  // namespace

NetWork::Commodity IAP::CommodityFor(const std::string& productId) {
    const auto& table = FunctionDefine::ProductDataDict;
    auto it = table.find(productId);
    // The row is read below without a second test, so this fallback id has to stay in the table.
    if (it == table.end()) it = table.find(kProductI1000CoinsInAndroid);
    const ProductData& row = it->second;
    NetWork::Commodity c;
    c.id = row.index;
    c.amount = row.amount;
    // Set is reached through extra_items, so a value must be created in it first.
    c.extra_items.emplace();
    c.extra_items->Set("2", row.coinCount);
    c.posision = row.index;
    // Taken from the row, not from the argument: after a fallback it names the pack really
    // offered, and OnChargeSuccess looks up the credit by this id.
    c.productId = row.productId;
    return c;
}

void IAP::BuyProductIdCustom(const std::string& productId) {
    NetWork::Commodity commodity = CommodityFor(productId);
    // Coins bought now would live in memory only and vanish at exit.
    if (!OrderBook::CanKeepMoney()) {
        DebugLog::LogError("BuyProductIdCustom: the preference store is not on disk; no purchase");
        HelperFuncs::ShowNotification(kNoSaveNotice);
        return;
    }
    // The route is a hook that may be empty; then the purchase ends here with a log line.
    if (auto& show = PanelRoutes::Get().showDeposit) {
        show(commodity);
    } else {
        DebugLog::LogError("BuyProductIdCustom: no deposit panel to open for " +
                           commodity.productId);
    }
}

// Takes one of four ways: a malformed order number, an order already credited, a known product, or
// an unknown one. Only the third calls Credit. Without an order number the first two tests are
// skipped and the credit leaves no order record.
void IAP::OnChargeSuccess(const NetWork::Commodity& commodity) {
    DebugLog::Log("OnChargeSuccess productId = " + commodity.productId);
    FunctionDefine* hub = FunctionDefine::Instance();
    // The commodity does not carry the order number; the hub holds it, so it is read here, inside
    // the callback.
    std::string orderNo = hub ? hub->ConfirmingOrder() : std::string();
    // The form is tested before anything is credited because MarkCredited silently skips a number
    // it does not accept: the coins would be added with no record to stop a repeat.
    if (!orderNo.empty() && !OrderBook::IsOrderNumber(orderNo)) {
        DebugLog::LogError("OnChargeSuccess: refused a confirmation naming no valid order");
    } else if (!orderNo.empty() && OrderBook::IsCredited(orderNo)) {
        DebugLog::LogWarning("OnChargeSuccess: order " + orderNo +
                             " was credited before; this confirmation credits nothing");
    } else if (const auto row = DepositCredit(commodity.productId)) {
        // Good news, at the normal level, naming what was sold.
        DebugLog::Log(WithId(row->passText, commodity.productId) + " (" +
                      PackLabel::Name(row->coins, row->doubleCoins) + ")");
        const std::string added = PackLabel::Added(row->coins, row->doubleCoins);
        // The notice waits for Credit to return true, so a credit that was rolled back is not
        // announced.
        if (Credit(row->coins, row->doubleCoins, orderNo) && !added.empty())
            HelperFuncs::ShowNotification(added);
    } else {
        DebugLog::LogError(WithId(kFail, commodity.productId));
    }
    // Reached on each branch, refusals included, so the purchase-wait overlay does not stay up
    // after a confirmation that credits nothing.
    StoreTest();
    if (_store) _store->CloseStore();
}

void IAP::OnChargeFailed(const NetWork::Commodity& commodity) {
    DebugLog::Log("OnChargeFailed productId = " + commodity.productId);
}

// Changes the score keeper and the order record inside one transaction, and puts the score keeper
// back if the commit fails. With an order number but zero coins and no flag, the order is still
// marked.
bool IAP::Credit(int coins, bool doubleCoins, const std::string& orderNo) {
    SceneContext* scene = SceneContext::Current();
    ScoreHandler* score = scene ? scene->scoreHandler.get() : nullptr;
    if (!score) {
        DebugLog::LogError("no score keeper in the scene: nothing credited");
        return false;
    }
    // Taken before the change because the transaction covers the store, not this field. With 300
    // coins and a pack of 500 the field reads 800 by the time of the commit; if that fails it is
    // set back to 300.
    const int before = score->specialPoints;
    // The balance and the order record land together or not at all.
    engine::PrefsStore::Transaction tx(engine::PlayerPrefs::Store());
    if (doubleCoins) {
        score->SaveDoubleCoinsState();
    } else if (coins != 0) {
        score->increaseSpecialPoints(coins);
    }
    // Has to come before Commit: MarkCredited opens no transaction of its own and relies on this
    // one.
    if (!orderNo.empty()) OrderBook::MarkCredited(orderNo);
    if (!tx.Commit()) {
        score->specialPoints = before;
        // The double-coins state has no snapshot, so it is loaded again; the coin display is
        // refreshed because it may already show the raised balance.
        score->LoadDoubleCoinsState();
        if (InGameGUI::instance) InGameGUI::instance->RefreshCoins();
        DebugLog::LogError("the credit could not be saved; nothing credited");
        return false;
    }
    return true;
}

void IAP::StoreTest() {
    if (StorePanel* store = StorePanel::Current()) store->Test();
}

void IAP::Start() {
    // Set before the service is initialised, so a report arriving during that call already finds
    // this object.
    live_ = this;
    if (!m_StoreController) InitializePurchasing();
    FunctionDefine* hub = FunctionDefine::Instance();
    if (!hub) {
        DebugLog::LogError("IAP: no payment hub; charge results will not reach the store");
        return;
    }
    // Removing before adding keeps one entry per handler if Start runs again. Two entries would
    // run OnChargeSuccess twice for one charge, and without an order number the second run would
    // credit again.
    hub->chargeSuccessCallBackParams1.Remove(this, &IAP::OnChargeSuccess);
    hub->chargeFailCallBackParams1.Remove(this, &IAP::OnChargeFailed);
    hub->chargeSuccessCallBackParams1.Add(this, &IAP::OnChargeSuccess);
    hub->chargeFailCallBackParams1.Add(this, &IAP::OnChargeFailed);
}

// Leaves the hub's lists so that a charge confirmed later is not delivered to an object that is
// gone. The service needs no such step, as its listener is the static one.
void IAP::OnDestroy() {
    if (FunctionDefine* hub = FunctionDefine::Instance()) {
        hub->chargeSuccessCallBackParams1.Remove(this, &IAP::OnChargeSuccess);
        hub->chargeFailCallBackParams1.Remove(this, &IAP::OnChargeFailed);
    }
}

// Both pointers are required: RestorePurchases uses the extension provider with no further test
// once this is true.
bool IAP::IsInitialized() {
    return m_StoreController != nullptr && m_StoreExtensionProvider != nullptr;
}

void IAP::InitializePurchasing() {
    if (IsInitialized()) return;
    std::vector<platform::ProductDefinition> products;
    for (const ProductCatalogue::Row& row : ProductCatalogue::rows) {
        // Rows not marked registered are never announced to the service. The others are declared
        // Consumable, whatever they give.
        if (row.registered) products.push_back({row.productId, platform::ProductType::Consumable});
    }
    platform::PurchasingService::Current().Initialize(&Reports(), products);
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

platform::PurchaseProcessingResult IAP::ProcessPurchase(const platform::PurchaseEventArgs& args) {
    const std::string& id = args.purchasedProduct.storeSpecificId;
    // Looks the id up in the platform column, so the same id can give a different number of coins
    // here than through a deposit charge. Credit then gets an empty order number, which leaves
    // OrderBook untouched.
    if (const auto row = PlatformCredit(id)) {
        DebugLog::Log(WithId(row->passText, id) + " (" +
                      PackLabel::Name(row->coins, row->doubleCoins) + ")");
        (void)Credit(row->coins, row->doubleCoins, {});
    } else {
        DebugLog::LogError(WithId(kFail, id));
    }
    StoreTest();
    if (m_StoreController && m_StoreController->service)
        m_StoreController->service->ConfirmPendingPurchase(args.purchasedProduct);
    return platform::PurchaseProcessingResult::Complete;
}

void IAP::OnPurchaseFailed(const platform::Product& product,
                           platform::PurchaseFailureReason reason) {
    DebugLog::Log("OnPurchaseFailed: FAIL. Product: '" + product.storeSpecificId +
                  "', PurchaseFailureReason: " + platform::ReasonName(reason));
    // Nothing is credited, but the wait overlay has to close after a failure too.
    StoreTest();
}

// Each way out treats the interface differently: an uninitialised service ends the purchase wait
// and leaves the settings open, while an unsupported platform and a started restore both close the
// settings.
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
    // The callback captures nothing and only logs, so it may run after this object is gone.
    m_StoreExtensionProvider->service->RestoreTransactions([](bool result) {
        DebugLog::Log(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
                      ". If no further messages, no purchases available to restore.");
    });
    if (SettingsGUI::instance) SettingsGUI::instance->CloseSettingGUI();
}

}  // namespace pipfold::CompleteProject
