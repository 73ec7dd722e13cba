// What a confirmed charge and a platform purchase credit, by their two tables.
#include <gtest/gtest.h>

#include <string>

#include "PurchaseScene.h"
#include "base/engine/Log.h"
#include "base/engine/PlayerPrefs.h"
#include "base/platform/Services.h"
#include "support/Harness.h"

namespace {

using pipfold::ScoreHandler;
using pipfold::CompleteProject::IAP;
using pipfold::test::Harness;
using pipfold::test::PurchaseScene;

// One row for either credit table. With 0 coins and doubleCoins false, the product credits
// nothing, whether it is known or not.
struct Credit {
    const char* productId;
    int coins;
    bool doubleCoins;
    const char* logged;  // the line at error level, "{0}" for the id
};

// A pass is news at the normal level, naming what was sold after the id;
// an unknown product is an error.
bool Logged(const engine::LogCapture& capture, const std::string& text) {
    // The expected text decides how lines are compared: a failure must match in full, while a pass
    // must be followed by " (" and whatever names the goods.
    const bool fail = text.starts_with("ProcessPurchase: FAIL");
    for (const auto& line : capture.lines()) {
        if (fail ? line.text != text : !line.text.starts_with(text + " (")) continue;
        // The first matching line settles the answer, so the right words at the wrong level count
        // as not logged.
        return line.level == (fail ? engine::LogLevel::Error : engine::LogLevel::Info);
    }
    return false;
}

// The text must contain "{0}". Without it, find returns npos and replace throws std::out_of_range.
std::string WithId(std::string text, const std::string& id) {
    text.replace(text.find("{0}"), 3, id);
    return text;
}

// The two pass lines tell the id families apart: ids that start "com.brightloam.pipfold." log the
// first, and known ids that start "com.brightloam.pipfold_" log the second.
constexpr const char* kPass = "ProcessPurchase: PASS. Product: '{0}'";
constexpr const char* kPassAndroid = "ProcessPurchaseAndroid: PASS. Product: '{0}'";
constexpr const char* kFail = "ProcessPurchase: FAIL. Unrecognized product: '{0}'";

// Sends a commodity through the hub's success handlers, the path taken after the deposit panel.
// The same id can be worth less here than through the platform: "com.brightloam.pipfold_1000.coin"
// gives 500 here and 1000 in the platform test.
TEST(CreditTest, AConfirmedChargeCreditsByTheDepositTableAndClosesTheStore) {
    const Credit cases[] = {
        {"com.brightloam.pipfold.remove_advertisments", 0, false, kPass},
        {"com.brightloam.pipfold.double_coins", 0, true, kPass},
        {"com.brightloam.pipfold.1000_coins", 1000, false, kPass},
        {"com.brightloam.pipfold.4000_coins", 4000, false, kPass},
        {"com.brightloam.pipfold.20000_coins", 20000, false, kPass},
        {"com.brightloam.pipfold_double.coins", 0, true, kPassAndroid},
        {"com.brightloam.pipfold_1000.coin", 500, false, kPassAndroid},
        {"com.brightloam.pipfold_4000.coins", 1000, false, kPassAndroid},
        {"com.brightloam.pipfold_20000.coins", 2000, false, kPassAndroid},
        {"com.brightloam.pipfold_5000.coin", 5000, false, kPassAndroid},
        {"com.brightloam.pipfold_10000.coin", 10000, false, kPassAndroid},
        {"com.brightloam.pipfold_20000_new.coins", 20000, false, kPassAndroid},
        {"com.brightloam.pipfold_50000.coins", 50000, false, kPassAndroid},
        {"com.brightloam.pipfold_4000.coin", 0, false, kFail},
    };
    for (const Credit& c : cases) {
        SCOPED_TRACE(c.productId);
        // A new harness and scene for each row let the counters and the stored values start
        // afresh.
        Harness h;
        PurchaseScene scene;
        scene.AddIap();
        h.Step();
        // The stored balance is 0 while the one in memory is 7, which shows where the sum starts
        // and when it is saved. The 500-coin pack gives 507 in both places; a row without coins
        // leaves 7 in memory and 0 in storage.
        engine::PlayerPrefs::SetInt(ScoreHandler::SPECIALPOINTS_KEY, 0);
        scene.score->specialPoints = 7;
        pipfold::NetWork::Commodity commodity;
        commodity.productId = c.productId;
        commodity.extra_items.emplace();
        commodity.extra_items->Set("2", 999);  // the credit comes from the table, not from here
        engine::LogCapture capture;
        scene.hub->OnChargeSucc(commodity);
        EXPECT_EQ(scene.score->specialPoints, 7 + c.coins);
        EXPECT_EQ(scene.coins(), c.coins == 0 ? 0 : 7 + c.coins);
        // The double-coins flag is stored as the string "true"; an empty string means it was never
        // set.
        EXPECT_EQ(engine::PlayerPrefs::GetString(ScoreHandler::DOUBLECOINS_KEY),
                  c.doubleCoins ? "true" : "");
        EXPECT_TRUE(Logged(capture, WithId(c.logged, c.productId)));
        // The buyer is told what arrived, when anything did.
        EXPECT_EQ(capture.Contains("ShowNotification = "), c.coins > 0 || c.doubleCoins);
        EXPECT_EQ(scene.store->tests, 1);
        EXPECT_EQ(scene.store->closes, 1);
    }
}

// Here the purchase comes from the store service instead of the hub. The last two rows are sold
// through the deposit panel but unknown to this table: they credit nothing and are still answered
// Complete and confirmed.
TEST(CreditTest, APlatformPurchaseCreditsByItsOwnTableAndIsAlwaysConsumed) {
    const Credit cases[] = {
        {"com.brightloam.pipfold.remove_advertisments", 0, false, kPass},
        {"com.brightloam.pipfold.double_coins", 0, true, kPass},
        {"com.brightloam.pipfold.1000_coins", 1000, false, kPass},
        {"com.brightloam.pipfold.4000_coins", 4000, false, kPass},
        {"com.brightloam.pipfold.20000_coins", 20000, false, kPass},
        {"com.brightloam.pipfold_double.coins", 0, true, kPassAndroid},
        {"com.brightloam.pipfold_1000.coin", 1000, false, kPassAndroid},
        {"com.brightloam.pipfold_4000.coins", 4000, false, kPassAndroid},
        {"com.brightloam.pipfold_20000.coins", 20000, false, kPassAndroid},
        {"com.brightloam.pipfold_5000.coin", 0, false, kFail},
        {"com.brightloam.pipfold_50000.coins", 0, false, kFail},
    };
    for (const Credit& c : cases) {
        SCOPED_TRACE(c.productId);
        Harness h;
        PurchaseScene scene;
        scene.AddIap();
        h.Step();
        engine::LogCapture capture;
        EXPECT_EQ(scene.service->ReportPurchase(c.productId),
                  platform::PurchaseProcessingResult::Complete);
        // No balance was set beforehand, so the total equals the credit itself.
        EXPECT_EQ(scene.coins(), c.coins);
        EXPECT_EQ(engine::PlayerPrefs::GetString(ScoreHandler::DOUBLECOINS_KEY),
                  c.doubleCoins ? "true" : "");
        EXPECT_TRUE(Logged(capture, WithId(c.logged, c.productId)));
        // The list holds this id exactly once, so a purchase is confirmed neither twice nor under
        // another id.
        EXPECT_EQ(scene.service->confirmed, (std::vector<std::string>{c.productId}));
        EXPECT_EQ(scene.store->tests, 1);
        EXPECT_EQ(scene.store->closes, 0) << "a platform purchase leaves the store open";
    }
}

TEST(CreditTest, APurchaseReportedWhileNoIapIsAliveStaysPendingUntilOneIs) {
    Harness h;
    PurchaseScene scene;
    IAP* first = scene.AddIap();
    h.Step();
    // The service stays started after its IAP is gone, so it can still report a purchase with
    // nobody there to credit it.
    engine::Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(scene.service->ReportPurchase(IAP::kProductI4000CoinsInAndroid),
              platform::PurchaseProcessingResult::Pending);
    // Pending must leave the purchase unconfirmed; confirming it here would use it up without any
    // coins being credited.
    EXPECT_TRUE(scene.service->confirmed.empty());
    EXPECT_EQ(scene.coins(), 0);
    scene.AddIap();
    h.Step();
    // The new IAP takes over the running service without starting it again, so the count stays at
    // 1.
    EXPECT_EQ(scene.service->initializeCalls, 1);
    EXPECT_EQ(scene.service->ReportPurchase(IAP::kProductI4000CoinsInAndroid),
              platform::PurchaseProcessingResult::Complete);
    // Only the second report is credited. If the pending one had counted too, the total would be
    // 8000.
    EXPECT_EQ(scene.coins(), 4000);
}

TEST(CreditTest, FailuresCreditNothingAndOnlyThePlatformOneClosesTheOverlay) {
    Harness h;
    PurchaseScene scene;
    scene.AddIap();
    h.Step();
    engine::LogCapture capture;
    scene.hub->OnChargeFailed(pipfold::test::PackOf(IAP::kProductI4000CoinsInAndroid), 3, "no",
                              true);
    // A failed charge leaves the overlay counter at 0, so the 1 checked after ReportFailure comes
    // from the platform failure alone.
    EXPECT_EQ(scene.store->tests, 0);
    scene.service->ReportFailure(IAP::kProductI4000CoinsInAndroid,
                                 platform::PurchaseFailureReason::UserCancelled);
    EXPECT_EQ(scene.store->tests, 1);
    EXPECT_EQ(scene.coins(), 0);
    std::vector<std::string> lines;
    for (const auto& line : capture.lines()) lines.push_back(line.text);
    // Compares whole lines, so extra words before or after the expected text would fail the check.
    auto has = [&](const std::string& text) {
        return std::ranges::find(lines, text) != lines.end();
    };
    // The id 2 is that of the 4000.coins pack in the deposit table.
    EXPECT_TRUE(has("OnChargeFailed commondity id = 2"));
    EXPECT_TRUE(has("OnChargeFailed productId = com.brightloam.pipfold_4000.coins"));
    EXPECT_TRUE(
        has("OnPurchaseFailed: FAIL. Product: 'com.brightloam.pipfold_4000.coins', "
            "PurchaseFailureReason: UserCancelled"));
}

TEST(CreditTest, RestoreIsRefusedOutsideApplePlatforms) {
    struct Case {
        const char* platformName;
        bool restores;
    };
    for (const Case& c : {Case{"Android", false}, Case{"IPhonePlayer", true}}) {
        SCOPED_TRACE(c.platformName);
        Harness h;
        PurchaseScene scene;
        IAP* iap = scene.AddIap();
        h.Step();
        // Works on a copy of the current device in which only the platform name changes, so that
        // nothing else can influence the outcome.
        platform::DeviceInfo device = platform::Services::Device();
        std::string was = device.platformName;
        device.platformName = c.platformName;
        platform::Services::SetDevice(device);
        engine::LogCapture capture;
        iap->RestorePurchases();
        // The real name goes back before the checks, so the changed device does not reach the next
        // row or later tests.
        device.platformName = was;
        platform::Services::SetDevice(device);
        bool refused = false;
        for (const auto& line : capture.lines())
            refused |= line.text == std::string(
                                        "RestorePurchases FAIL. Not supported on this "
                                        "platform. Current = ") +
                                        c.platformName;
        // The two checks mirror each other: a refusal is logged and no request reaches the
        // service, or one request goes out and no refusal is logged.
        EXPECT_EQ(refused, !c.restores);
        EXPECT_EQ(scene.service->restoreRequests, c.restores ? 1 : 0);
    }
}

}  // namespace
