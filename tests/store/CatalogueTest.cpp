// The product table, the purchase entry points, the handler lists and the
// platform service's start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PurchaseScene.h"
#include "base/engine/Log.h"
#include "base/platform/PurchasingService.h"
#include "support/Harness.h"

namespace {

using pipfold::FunctionDefine;
using pipfold::CompleteProject::IAP;
using pipfold::test::Harness;
using pipfold::test::PurchaseScene;

// One IAP serves all the rows. Each row calls its entry point and then inspects the single pack
// that the scene recorded as shown.
TEST(CatalogueTest, EachEntryPointOpensTheDepositPanelWithItsPack) {
    struct Case {
        // A pointer to member lets one loop call the eight differently named methods.
        void (IAP::*buy)();
        const char* productId;
        int id;
        double amount;
        // What RewardDiamond returns, which need not match the number in the method name or the
        // product id: Buy1000Coins gives 500, Buy4000Coins 1000 and Buy20000Coins 2000.
        double coins;
    };
    const Case cases[] = {
        {&IAP::BuyDoubleCoins, "com.brightloam.pipfold_double.coins", 0, 5.0, 0},
        {&IAP::Buy1000Coins, "com.brightloam.pipfold_1000.coin", 1, 5.0, 500},
        {&IAP::Buy4000Coins, "com.brightloam.pipfold_4000.coins", 2, 10.0, 1000},
        {&IAP::Buy20000Coins, "com.brightloam.pipfold_20000.coins", 3, 20.0, 2000},
        {&IAP::Buy5000Coins, "com.brightloam.pipfold_5000.coin", 4, 50.0, 5000},
        {&IAP::Buy10000Coins, "com.brightloam.pipfold_10000.coin", 5, 100.0, 10000},
        {&IAP::Buy20000NewCoins, "com.brightloam.pipfold_20000_new.coins", 6, 200.0, 20000},
        {&IAP::Buy50000Coins, "com.brightloam.pipfold_50000.coins", 7, 500.0, 50000},
    };
    Harness h;
    PurchaseScene scene;
    IAP* iap = scene.AddIap();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.productId);
        // The scene outlives the row, so packs shown for earlier rows must be dropped before
        // counting.
        scene.shown.clear();
        (iap->*c.buy)();
        // This has to be an ASSERT, because the next line reads the first element.
        ASSERT_EQ(scene.shown.size(), 1u);
        const auto& commodity = scene.shown[0];
        EXPECT_EQ(commodity.productId, c.productId);
        EXPECT_EQ(commodity.id, c.id);
        EXPECT_EQ(commodity.posision, c.id);
        EXPECT_DOUBLE_EQ(commodity.amount, c.amount);
        ASSERT_TRUE(commodity.extra_items.has_value());
        EXPECT_EQ(commodity.extra_items->size(), 1u);
        // The reward sits in the one extra item, so the double-coins pack has an item too, worth
        // 0.
        EXPECT_DOUBLE_EQ(commodity.RewardDiamond(), c.coins);
        EXPECT_TRUE(commodity.type.empty());
        EXPECT_FALSE(commodity.first_buy.has_value());
        EXPECT_EQ(commodity.extra_recommend, 0);
    }
    EXPECT_EQ(scene.coins(), 0) << "opening the deposit panel credits nothing";
}

TEST(CatalogueTest, AnIdWithoutARowIsSoldAsTheFiveHundredCoinPack) {
    Harness h;
    PurchaseScene scene;
    IAP* iap = scene.AddIap();
    // An id with dots in other places, one in capitals and an empty one. None matches a row, so
    // the lookup is exact and case-sensitive, and each falls back to the row with id 1 instead of
    // being refused.
    for (const char* id :
         {"com.brightloam.pipfold.1000_coins", "COM.BRIGHTLOAM.PIPFOLD_4000.COINS", ""}) {
        SCOPED_TRACE(id);
        scene.shown.clear();
        iap->BuyProductID(id);
        ASSERT_EQ(scene.shown.size(), 1u);
        EXPECT_EQ(scene.shown[0].productId, IAP::kProductI1000CoinsInAndroid);
        EXPECT_EQ(scene.shown[0].id, 1);
        EXPECT_DOUBLE_EQ(scene.shown[0].RewardDiamond(), 500);
    }
}

// Records each call as the method's letter and the commodity's id, for example "A7". The targets
// write to one shared vector, so it shows the order of calls across them; the vector must outlive
// the targets.
struct Target {
    void A(const pipfold::NetWork::Commodity& c) { seen.push_back("A" + std::to_string(c.id)); }
    void B(const pipfold::NetWork::Commodity& c) { seen.push_back("B" + std::to_string(c.id)); }
    std::vector<std::string>& seen;
};

TEST(HandlerListTest, AHandlerIsItsTargetAndMethodAndIsListedOnce) {
    std::vector<std::string> seen;
    Target one{seen}, two{seen};
    pipfold::CallbackDef::OnCallBackParams1_Commodity list;
    list.Add(&one, &Target::A);
    list.Add(&one, &Target::A);  // again: no second entry
    list.Add(&two, &Target::A);
    list.Add(&one, &Target::B);
    // Target two is listed with A and method B is listed for target one, yet this pair is not.
    // Matching on only one of the halves would remove a wrong entry.
    list.Remove(&two, &Target::B);  // not listed: nothing changes
    pipfold::NetWork::Commodity c;
    c.id = 7;
    list.Invoke(c);
    // In the order of adding: A on one, A on two, B on one. The repeated Add left no trace.
    EXPECT_EQ(seen, (std::vector<std::string>{"A7", "A7", "B7"}));
    seen.clear();
    list.Remove(&one, &Target::A);
    list.Invoke(c);
    EXPECT_EQ(seen, (std::vector<std::string>{"A7", "B7"})) << "two's A and one's B stay, in order";
}

TEST(HubTest, AsksForEachPermissionNotYetGrantedInOrder) {
    struct Case {
        std::vector<std::string> granted;
        std::vector<std::string> asked;
    };
    const std::string phone = "android.permission.READ_PHONE_STATE";
    const std::string network = "android.permission.ACCESS_NETWORK_STATE";
    const Case cases[] = {
        {{}, {phone, network}},
        {{phone}, {network}},
        {{phone, network}, {}},
    };
    for (const Case& c : cases) {
        Harness h;
        auto bridge = std::make_shared<pipfold::test::ScriptedAndroidBridge>();
        bridge->granted.insert(c.granted.begin(), c.granted.end());
        // The bridge must be in place before the hub is created, since the requests are checked
        // right after AddComponent, without a frame.
        platform::AndroidBridge::SetCurrent(bridge);
        auto* hub = engine::GameObject::Create("Hub")->AddComponent<FunctionDefine>();
        ASSERT_EQ(FunctionDefine::Instance(), hub);
        EXPECT_EQ(bridge->requests, c.asked);
        // The bridge is set through a static call and would otherwise stay in place for later
        // tests.
        platform::AndroidBridge::SetCurrent(nullptr);
    }
}

TEST(PurchasingStartTest, TheDesktopSimulationStartsWithTheFourConsumablesOnce) {
    Harness h;
    PurchaseScene scene;
    auto desktop = std::make_shared<platform::DesktopPurchasingService>();
    // Set before the IAP is added, so that the start reaches this service.
    platform::PurchasingService::SetCurrent(desktop);
    scene.AddIap();
    h.Step();
    EXPECT_TRUE(IAP::IsInitialized());
    std::vector<std::string> ids;
    for (const auto& p : desktop->products()) {
        EXPECT_EQ(p.type, platform::ProductType::Consumable) << p.id;
        ids.push_back(p.id);
    }
    // The order counts as well as the ids. The four larger packs of the deposit table are not
    // among the platform's products.
    EXPECT_EQ(ids, (std::vector<std::string>{
                       "com.brightloam.pipfold_double.coins", "com.brightloam.pipfold_1000.coin",
                       "com.brightloam.pipfold_4000.coins", "com.brightloam.pipfold_20000.coins"}));
}

TEST(PurchasingStartTest, ASecondIapReusesTheServiceAndAFailedStartIsTriedAgain) {
    Harness h;
    PurchaseScene scene;
    // With a reason set here, the scripted service fails its start. It stays set until the reset
    // further down.
    scene.service->failInitialization = platform::InitializationFailureReason::AppNotKnown;
    engine::LogCapture capture;
    IAP* first = scene.AddIap();
    h.Step();
    EXPECT_FALSE(IAP::IsInitialized());
    first->RestorePurchases();
    bool refused = false;
    for (const auto& line : capture.lines())
        refused |= line.text.find("RestorePurchases FAIL. Not initialized.") != std::string::npos;
    EXPECT_TRUE(refused);
    // The refused restore still raises this counter, so a caller that is waiting is released
    // although nothing was restored.
    EXPECT_EQ(scene.store->tests, 1) << "the purchase-wait overlay still closes";

    scene.service->failInitialization.reset();
    scene.AddIap();
    h.Step();
    EXPECT_TRUE(IAP::IsInitialized());
    scene.AddIap();
    h.Step();
    // The first IAP's start fails and the second one's succeeds, which makes two calls. The third
    // IAP finds the service running and adds none.
    EXPECT_EQ(scene.service->initializeCalls, 2) << "once failed, once for good, then reused";
}

TEST(PurchasingStartTest, EachIapIsRegisteredOnceAndLeavesTheListsWhenDestroyed) {
    Harness h;
    PurchaseScene scene;
    IAP* first = scene.AddIap();
    h.Step();
    EXPECT_EQ(scene.hub->chargeSuccessCallBackParams1.size(), 1u);
    EXPECT_EQ(scene.hub->chargeFailCallBackParams1.size(), 1u);
    // The entries must go during destruction itself, because no frame runs before the lists are
    // checked. A leftover entry would point to a destroyed object.
    engine::Object::DestroyImmediate(first->gameObject());
    EXPECT_TRUE(scene.hub->chargeSuccessCallBackParams1.empty());
    EXPECT_TRUE(scene.hub->chargeFailCallBackParams1.empty());
    scene.AddIap();
    h.Step();
    // The pack is worth 1000 in the deposit table, so a second handler in the list would bring the
    // total to 2000.
    scene.hub->OnChargeSucc(pipfold::test::PackOf(IAP::kProductI4000CoinsInAndroid));
    EXPECT_EQ(scene.coins(), 1000) << "a recreated IAP credits once, not twice";
}

}  // namespace
