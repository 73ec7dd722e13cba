// Orders launched but never seen to an end, settled against the sandbox's
// payment center at start and on return to the foreground.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "OrderStore.h"
#include "ParamList.h"
#include "PurchaseScene.h"
#include "SandboxServer.h"
#include "base/engine/PlayerPrefs.h"
#include "base/net/paycenter/PayCenterHttpManager.h"
#include "base/platform/CurlHttpClient.h"
#include "net/NetFixture.h"
#include "net/TestSandbox.h"
#include "support/TempDir.h"
#include "ui/store/iap/OrderBook.h"
#include "ui/store/iap/PendingOrderWatcher.h"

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
        // The server starts before its base URL is read for the client's configuration below.
        server_->Start();
        fx_ = std::make_unique<pipfold::test::NetFixture>(
            std::make_shared<platform::CurlHttpClient>(),
            pipfold::test::TestConfig(server_->BaseUrl()));
        scene_ = std::make_unique<pipfold::test::PurchaseScene>();
        scene_->AddIap();
        fx_->harness().Step();
    }
    // Torn down in reverse: the scene first, then the engine and client it lives in, and the
    // server only when no client is left to call it. dir_ is declared first, so the folder holding
    // the order file goes last.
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

// Status values as the sandbox stores them. The watcher is expected to credit kPaid, drop
// kPayFailed and kCancelled, and leave kPaying waiting for a later round.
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
    // Marks an order query as under way, the way a panel's request would. It has to be there
    // before the step that runs the watcher's start.
    pipfold::NetWorkPayC::PayCenterHttpManager::uniqueAPIs.insert("client/orders/query");
    fx_->harness().Step();
    EXPECT_FALSE(watcher->Recovering());
    // The set is static and outlives the test's objects, so clearing it both unblocks the watcher
    // and keeps the entry from reaching the next test.
    pipfold::NetWorkPayC::PayCenterHttpManager::uniqueAPIs.clear();
    // The round that did not begin must leave the order pending, so that the explicit Recover
    // below can still credit it.
    EXPECT_EQ(PendingIds(), (std::vector<std::string>{"app-PC-paid"}));
    EXPECT_TRUE(watcher->Recover());
    ASSERT_TRUE(RoundEnds(watcher));
    EXPECT_EQ(scene_->coins(), 1000);
}

}  // namespace

namespace {

constexpr int kCreated = 0;

int64_t AnHourAgo() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
               .count() -
           3600;
}

}  // namespace

// An order whose launch answer never came has no number to ask by: it is found
// by the game's own name, with the payment center (the launch again, a card
// one without its card) or the game server (payment/query).
TEST_F(PendingOrdersTest, AnOrderWithoutItsNumberIsFoundByTheGamesOwnName) {
    const auto pack = PackOf(IAP::kProductI4000CoinsInAndroid);  // 1000 coins, $10
    auto center = [&](const std::string& app, const char* channel, int status,
                      const char* service = "paycenter") {
        pipfold::sandbox::Order o;
        o.orderNo = std::string(service) == "paycenter" ? "PC-of-" + app : "paypal_of_" + app;
        o.service = service;
        o.appOrderId = app;
        o.channel = channel;
        o.chargeId = pack.id;
        o.amount = "10";
        o.status = status;
        o.userId = scene_->hub->userId;
        o.createdAt = Now();
        ASSERT_TRUE(server_->orders().Insert(o));
    };
    auto pending = [&](const std::string& app, const char* road, int64_t launchedAt = 0) {
        pipfold::PendingOrder p;
        p.app_order_id = app;
        p.commodity = pack;
        p.road = road;
        p.callback_url = "http://";
        p.currency = "USD";
        p.launched_at = launchedAt;
        ASSERT_TRUE(OrderBook::RecordPending(p));
    };
    center("paypal-paid", "paypal", kPaid);
    pending("paypal-paid", OrderBook::kPaypal);
    center("card-paid", "credit_card", kPaid);
    pending("card-paid", OrderBook::kCard);
    center("card-open", "credit_card", kCreated);
    pending("card-open", OrderBook::kCard);
    pending("card-never-made-long-ago", OrderBook::kCard, AnHourAgo());
    pending("card-maybe-under-way", OrderBook::kCard);
    center("server-paid", "paypal", kPaid, "gameserver");
    pending("server-paid", OrderBook::kServer);
    pending("server-never-made-long-ago", OrderBook::kServer, AnHourAgo());

    auto* watcher =
        engine::GameObject::Create("PendingOrders")->AddComponent<PendingOrderWatcher>();
    fx_->harness().Step();
    ASSERT_TRUE(RoundEnds(watcher));
    EXPECT_EQ(scene_->coins(), 3000) << "the three paid orders, once each";
    EXPECT_TRUE(OrderBook::IsCredited("PC-of-paypal-paid"));
    EXPECT_TRUE(OrderBook::IsCredited("card-paid"));
    EXPECT_TRUE(OrderBook::IsCredited("paypal_of_server-paid"));
    EXPECT_EQ(PendingIds(), (std::vector<std::string>{"card-maybe-under-way", "card-open"}))
        << "an open order waits, with its number now; one the center does not hold waits "
           "while its launch may still be under way there";
    for (const auto& p : OrderBook::Pending())
        if (p.app_order_id == "card-open") {
            EXPECT_EQ(p.order_no, "PC-of-card-open");
        }

    // Asked again, nothing is credited twice.
    fx_->harness().driver().SetFocus(false);
    fx_->harness().driver().SetFocus(true);
    ASSERT_TRUE(RoundEnds(watcher));
    EXPECT_EQ(scene_->coins(), 3000);
}

// Orders an older game left without their number carry neither their road nor
// their launch time: they are found by the game's name all the same.
TEST_F(PendingOrdersTest, AnOlderGamesOrdersWithoutTheirNumberAreFoundToo) {
    const auto pack = PackOf(IAP::kProductI4000CoinsInAndroid);
    for (const char* channel : {"paypal", "credit_card"}) {
        pipfold::sandbox::Order o;
        o.orderNo = std::string("PC-old-") + channel;
        o.service = "paycenter";
        o.appOrderId = std::string("old-") + channel;
        o.channel = channel;
        o.amount = "10";
        o.status = kPaid;
        o.userId = scene_->hub->userId;
        o.createdAt = Now();
        ASSERT_TRUE(server_->orders().Insert(o));
        ASSERT_TRUE(OrderBook::RecordPending(o.appOrderId, pack));
    }
    ASSERT_TRUE(OrderBook::RecordPending("old-never-made", pack));
    auto doc = nlohmann::json::parse(engine::PlayerPrefs::GetString(OrderBook::kPendingKey));
    for (auto& order : doc["orders"])
        for (const char* key : {"road", "launched_at", "callback_url", "currency", "step"})
            order.erase(key);
    engine::PlayerPrefs::SetString(OrderBook::kPendingKey, doc.dump());

    auto* watcher =
        engine::GameObject::Create("PendingOrders")->AddComponent<PendingOrderWatcher>();
    fx_->harness().Step();
    ASSERT_TRUE(RoundEnds(watcher));
    EXPECT_EQ(scene_->coins(), 2000);
    EXPECT_TRUE(OrderBook::IsCredited("PC-old-paypal"));
    EXPECT_TRUE(OrderBook::IsCredited("PC-old-credit_card"));
    EXPECT_TRUE(PendingIds().empty()) << "the one the center never made is dropped";
}

// An order still open whose page was the game's own web view: at start that
// page is gone, so the order is closed as a page left unpaid is, and the
// center's answer settles it. A page in the system browser may still be paid;
// on a return to the game the game's own page may still be open: both wait.
TEST_F(PendingOrdersTest, AtStartAnOpenOrderWhosePageWentWithTheGameIsClosed) {
    Launched("PC-in-game-page", kPaying, IAP::kProductI4000CoinsInAndroid);
    ASSERT_TRUE(OrderBook::RecordOrderNo("app-PC-in-game-page", "PC-in-game-page", "webview"));
    Launched("PC-in-browser", kPaying, IAP::kProductI4000CoinsInAndroid);
    ASSERT_TRUE(OrderBook::RecordOrderNo("app-PC-in-browser", "PC-in-browser", "browser"));
    // The same on the game server's road: closed as its page's commit closes it.
    pipfold::sandbox::Order server;
    server.orderNo = "paypal_open1";
    server.service = "gameserver";
    server.appOrderId = "app-server-open";
    server.channel = "paypal";
    server.chargeId = PackOf(IAP::kProductI4000CoinsInAndroid).id;
    server.amount = "10";
    server.status = kPaying;
    server.createdAt = Now();
    ASSERT_TRUE(server_->orders().Insert(server));
    pipfold::PendingOrder serverPending;
    serverPending.app_order_id = "app-server-open";
    serverPending.order_no = "paypal_open1";
    serverPending.commodity = PackOf(IAP::kProductI4000CoinsInAndroid);
    serverPending.road = OrderBook::kServer;
    serverPending.step = "webview";
    ASSERT_TRUE(OrderBook::RecordPending(serverPending));

    auto* watcher =
        engine::GameObject::Create("PendingOrders")->AddComponent<PendingOrderWatcher>();
    fx_->harness().Step();
    ASSERT_TRUE(RoundEnds(watcher));
    EXPECT_EQ(server_->orders().Find("PC-in-game-page")->status, kCancelled);
    EXPECT_EQ(server_->orders().Find("PC-in-browser")->status, kPaying);
    EXPECT_EQ(server_->orders().Find("paypal_open1")->status, kCancelled);
    EXPECT_EQ(PendingIds(), (std::vector<std::string>{"app-PC-in-browser"}));
    EXPECT_EQ(scene_->coins(), 0);

    // A page of the game's open on the return: left alone.
    Launched("PC-open-now", kPaying, IAP::kProductI4000CoinsInAndroid);
    ASSERT_TRUE(OrderBook::RecordOrderNo("app-PC-open-now", "PC-open-now", "webview"));
    fx_->harness().driver().SetFocus(false);
    fx_->harness().driver().SetFocus(true);
    ASSERT_TRUE(RoundEnds(watcher));
    EXPECT_EQ(server_->orders().Find("PC-open-now")->status, kPaying);

    // Paid on its page just before the game died: closing it credits it.
    Launched("PC-paid-last", kPaid, IAP::kProductI20000CoinsInAndroid);
    ASSERT_TRUE(OrderBook::RecordOrderNo("app-PC-paid-last", "PC-paid-last", "webview"));
    auto* next = engine::GameObject::Create("PendingOrders2")->AddComponent<PendingOrderWatcher>();
    fx_->harness().Step();
    ASSERT_TRUE(RoundEnds(next));
    EXPECT_EQ(scene_->coins(), 2000);
    EXPECT_EQ(server_->orders().Find("PC-open-now")->status, kCancelled) << "a new start";
}
