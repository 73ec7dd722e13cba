// Orders launched but never seen to an end, settled against the sandbox's
// payment center at start and on return to the foreground.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "OrderStore.h"
#include "ParamList.h"
#include "PurchaseScene.h"
#include "SandboxServer.h"
#include "net/NetFixture.h"
#include "net/TestSandbox.h"
#include "net/paycenter/PayCenterHttpManager.h"
#include "platform/CurlHttpClient.h"
#include "store/iap/OrderBook.h"
#include "store/iap/PendingOrderWatcher.h"
#include "support/TempDir.h"

namespace {

using pipfold::OrderBook;
using pipfold::PendingOrderWatcher;
using pipfold::CompleteProject::IAP;
using pipfold::test::PackOf;
using pipfold::test::TestSecrets;

class PendingOrdersTest : public ::testing::Test {
  protected:
    PendingOrdersTest() {
        auto o =
            pipfold::test::TestSandboxOptions(dir_.File("orders.sqlite"), "pending-orders-test");
        server_ = std::make_unique<pipfold::sandbox::SandboxServer>(o);
        server_->Start();
        fx_ = std::make_unique<pipfold::test::NetFixture>(
            std::make_shared<platform::CurlHttpClient>(),
            pipfold::test::TestConfig(server_->BaseUrl()));
        scene_ = std::make_unique<pipfold::test::PurchaseScene>();
        scene_->AddIap();
        fx_->harness().Step();
    }
    ~PendingOrdersTest() override {
        scene_.reset();
        fx_.reset();
        server_->Stop();
    }

    // An order the sandbox knows, in `status`, recorded as pending by the game.
    void Launched(const std::string& orderNo, int status, const char* productId) {
        pipfold::sandbox::Order order;
        order.orderNo = orderNo;
        order.service = "paycenter";
        order.appOrderId = "app-" + orderNo;
        order.channel = "paypal";
        order.amount = pipfold::sandbox::ParamList::NumberText(PackOf(productId).amount);
        order.status = status;
        order.userId = scene_->hub->userId;
        order.createdAt = Now();
        ASSERT_TRUE(server_->orders().Insert(order));
        OrderBook::RecordPending(order.appOrderId, PackOf(productId));
        ASSERT_TRUE(OrderBook::RecordOrderNo(order.appOrderId, orderNo));
    }
    static int64_t Now() {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
    static std::vector<std::string> PendingIds() {
        std::vector<std::string> out;
        for (const auto& p : OrderBook::Pending()) out.push_back(p.app_order_id);
        std::ranges::sort(out);
        return out;
    }
    bool RoundEnds(PendingOrderWatcher* watcher) {
        return fx_->StepUntil([&] { return !watcher->Recovering(); }, 60) && fx_->Settle(5);
    }

    pipfold::test::TempDir dir_;
    std::unique_ptr<pipfold::sandbox::SandboxServer> server_;
    std::unique_ptr<pipfold::test::NetFixture> fx_;
    std::unique_ptr<pipfold::test::PurchaseScene> scene_;
};

constexpr int kPaying = 1, kPayFailed = 2, kPaid = 3, kCancelled = 9;

TEST_F(PendingOrdersTest, AtStartPaidOrdersAreCreditedOnceAndEndedOnesDropped) {
    Launched("PC-paid", kPaid, IAP::kProductI4000CoinsInAndroid);
    Launched("PC-cancelled", kCancelled, IAP::kProductI50000CoinsInAndroid);
    Launched("PC-failed", kPayFailed, IAP::kProductI50000CoinsInAndroid);
    Launched("PC-paying", kPaying, IAP::kProductI20000CoinsInAndroid);
    OrderBook::RecordPending("app-PC-unknown", PackOf(IAP::kProductI50000CoinsInAndroid));
    ASSERT_TRUE(OrderBook::RecordOrderNo("app-PC-unknown", "PC-unknown"));
    OrderBook::RecordPending("app-unanswered", PackOf(IAP::kProductI50000CoinsInAndroid));

    auto* watcher =
        engine::GameObject::Create("PendingOrders")->AddComponent<PendingOrderWatcher>();
    fx_->harness().Step();  // its start begins the round
    ASSERT_TRUE(watcher->Recovering());
    ASSERT_TRUE(RoundEnds(watcher));
    EXPECT_EQ(scene_->coins(), 1000);
    EXPECT_TRUE(OrderBook::IsCredited("PC-paid"));
    EXPECT_EQ(PendingIds(), (std::vector<std::string>{"app-PC-paying", "app-unanswered"}))
        << "an order still paying and one without its number (nor a way to launch it again) "
           "wait; one the center says it does not hold is dropped";

    // The deposit panel confirming the same order afterwards credits nothing.
    scene_->hub->OnChargeSucc("PC-paid", PackOf(IAP::kProductI4000CoinsInAndroid));
    EXPECT_EQ(scene_->coins(), 1000);

    // Paid while the game was in the background: settled on its return.
    ASSERT_TRUE(server_->orders().SetStatus("PC-paying", kPaid, Now()));
    fx_->harness().driver().SetFocus(false);
    fx_->harness().driver().SetFocus(true);
    ASSERT_TRUE(watcher->Recovering());
    ASSERT_TRUE(RoundEnds(watcher));
    EXPECT_EQ(scene_->coins(), 3000);
    EXPECT_EQ(PendingIds(), (std::vector<std::string>{"app-unanswered"}));

    // Another return asks again about what is left and credits nothing new.
    fx_->harness().driver().SetFocus(false);
    fx_->harness().driver().SetFocus(true);
    ASSERT_TRUE(RoundEnds(watcher));
    EXPECT_EQ(scene_->coins(), 3000);
}

TEST_F(PendingOrdersTest, ARoundWaitsWhileAPanelIsQueryingAnOrder) {
    Launched("PC-paid", kPaid, IAP::kProductI4000CoinsInAndroid);
    auto* watcher =
        engine::GameObject::Create("PendingOrders")->AddComponent<PendingOrderWatcher>();
    pipfold::NetWorkPayC::PayCenterHttpManager::uniqueAPIs.insert("client/orders/query");
    fx_->harness().Step();
    EXPECT_FALSE(watcher->Recovering());
    pipfold::NetWorkPayC::PayCenterHttpManager::uniqueAPIs.clear();
    EXPECT_EQ(PendingIds(), (std::vector<std::string>{"app-PC-paid"}));
    EXPECT_TRUE(watcher->Recover());
    ASSERT_TRUE(RoundEnds(watcher));
    EXPECT_EQ(scene_->coins(), 1000);
}

}  // namespace
