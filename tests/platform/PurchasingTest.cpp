#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/engine/Log.h"
#include "base/platform/AndroidBridge.h"
#include "base/platform/PurchasingService.h"

namespace {

using namespace platform;

struct RecordingListener : StoreListener {
    void OnInitialized(StoreController* c, ExtensionProvider* e) override {
        controller = c;
        extensions = e;
    }
    // Both forms of this callback feed one counter, so a failure is seen whichever of them the
    // service calls.
    void OnInitializeFailed(InitializationFailureReason) override { ++failures; }
    void OnInitializeFailed(InitializationFailureReason, const std::string&) override {
        ++failures;
    }
    PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs&) override {
        ++purchases;
        return PurchaseProcessingResult::Complete;
    }
    void OnPurchaseFailed(const Product&, PurchaseFailureReason) override { ++failures; }

    StoreController* controller = nullptr;
    ExtensionProvider* extensions = nullptr;
    int failures = 0;
    int purchases = 0;
};

TEST(DesktopPurchasingTest, InitialisesWithTheGivenConsumablesAndReportsThroughTheListener) {
    DesktopPurchasingService service;
    RecordingListener listener;
    // Created before Initialize, because the log line checked at the end is written during that
    // call.
    engine::LogCapture capture;
    service.Initialize(&listener,
                       {{"a.one", ProductType::Consumable}, {"a.two", ProductType::Consumable}});
    ASSERT_NE(listener.controller, nullptr);
    ASSERT_NE(listener.extensions, nullptr);
    EXPECT_EQ(listener.controller->service, &service);
    ASSERT_EQ(service.products().size(), 2u);
    EXPECT_EQ(service.products()[1].id, "a.two");
    EXPECT_EQ(listener.failures + listener.purchases, 0) << "the simulation buys nothing itself";
    bool logged = false;
    for (const auto& line : capture.lines())
        logged |= line.text.find("a.one, a.two") != std::string::npos;
    // The ids must appear in one line, in the order given and separated by a comma and a space.
    EXPECT_TRUE(logged);
}

TEST(DesktopAndroidBridgeTest, GrantsWhatItIsAskedFor) {
    DesktopAndroidBridge bridge;
    const std::string p = "android.permission.READ_PHONE_STATE";
    EXPECT_FALSE(bridge.HasUserAuthorizedPermission(p));
    bridge.RequestUserPermission(p);
    EXPECT_TRUE(bridge.HasUserAuthorizedPermission(p));
    // A grant covers just the permission named in the request, so another one is still refused.
    EXPECT_FALSE(bridge.HasUserAuthorizedPermission("android.permission.CAMERA"));
}

}  // namespace
