// PayPal from the store's pack buttons to the coins, against the sandbox's
// payment center and game server.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SandboxServer.h"
#include "StoreScene.h"
#include "base/engine/GameObject.h"
#include "base/engine/PlayerPrefs.h"
#include "base/engine/ui/Button.h"
#include "base/engine/ui/Image.h"
#include "base/payment/ProductCatalogue.h"
#include "base/platform/CurlHttpClient.h"
#include "board/progress/ScoreHandler.h"
#include "net/NetFixture.h"
#include "net/TestSandbox.h"
#include "support/RecordingHttpClient.h"
#include "support/TempDir.h"
#include "ui/deposit/routes/PanelRoutes.h"
#include "ui/store/Store.h"
#include "ui/store/iap/IAP.h"
#include "ui/store/iap/OrderBook.h"

namespace {

using pipfold::OrderBook;
using pipfold::PanelRoutes;
using pipfold::ProductCatalogue;
using pipfold::ScoreHandler;
using pipfold::Store;
using pipfold::WebViewParams;
using pipfold::CompleteProject::IAP;
using pipfold::test::RecordingHttpClient;
using pipfold::test::StoreScene;
using pipfold::test::TestSecrets;

constexpr const char* kPaypal = "DepositInfoUI/No_Main/Info/Channels/paypal";

// Runs the store against a live sandbox server over real HTTP. A test calls Open first, since the
// other helpers use the scene and harness it creates; RecordWebView has to come before the PayPal
// tap whose page it should catch.
class DepositPaypalTest : public ::testing::Test {
  protected:
    // payCenter picks the road, payment center or game server. paypalInstant decides whether the
    // sandbox completes a PayPal launch at once or answers with a page to pay on.
    void Open(bool payCenter, bool paypalInstant) {
        auto o = pipfold::test::TestSandboxOptions(dir_.File("orders.sqlite"), "deposit-test");
        server_ = std::make_unique<pipfold::sandbox::SandboxServer>(o);
        // Started before the config is made, because the config takes its address from the running
        // server.
        server_->Start();
        server_->SetPaypalInstant(paypalInstant);
        auto config = pipfold::test::TestConfig(server_->BaseUrl());
        config.isPayCenter = payCenter;
        // Requests really leave through curl; the wrapper only lets the test look at each one as
        // it is sent.
        http_ = std::make_shared<RecordingHttpClient>(std::make_shared<platform::CurlHttpClient>());
        // What the game had written down when each launch left; a loopback
        // answer may well be in and settled by the end of the tap's frames.
        http_->onSend = [this](const platform::HttpRequestSpec& send) {
            if (send.url.find("/payments/paypal") != std::string::npos)
                atLaunch_.push_back({FieldOf(send, "app_order_id"), OrderBook::Pending()});
        };
        fx_ = std::make_unique<pipfold::test::NetFixture>(http_, config);
        scene_ = std::make_unique<StoreScene>(fx_->harness());
    }
    // Taken down in reverse of Open: the scene runs on the fixture's harness, and the server stops
    // once nothing is left to call it. The route captures this test object, so it is cleared
    // first. The server is null if Open was never called.
    void TearDown() override {
        PanelRoutes::Get().showWebView = nullptr;
        scene_.reset();
        fx_.reset();
        if (server_) server_->Stop();
    }
    // Shop, the pack's button, and the deposit panel open on its price.
    void ToDeposit(const char* button) {
        ASSERT_TRUE(scene_->Tap("MainMenu/Shop"));
        fx_->harness().StepSeconds(0.5);
        ASSERT_TRUE(StoreScene::StoreOpen());
        ASSERT_TRUE(scene_->Tap(button));
        fx_->harness().Step();
        ASSERT_TRUE(scene_->Visible("DepositInfoUI"));
    }
    // The web view stands in as a route that records what it is shown.
    std::vector<WebViewParams>& RecordWebView() {
        // The returned reference is to the member the route fills, so a caller can take it before
        // the tap and watch it grow.
        PanelRoutes::Get().showWebView = [this](const pipfold::NetWork::Commodity&,
                                                const WebViewParams& p) { shown_.push_back(p); };
        return shown_;
    }

    static std::string FieldOf(const platform::HttpRequestSpec& send, const std::string& name) {
        for (const auto& f : send.formFields)
            if (f.name == name) return f.value;
        return "<none>";
    }
    struct Launch {
        std::string appOrderId;                          // as sent
        std::vector<pipfold::PendingOrder> pendingThen;  // the book as it left
    };

    // Declared first, so it is destroyed last: the server keeps its orders file in this directory.
    pipfold::test::TempDir dir_;
    std::unique_ptr<pipfold::sandbox::SandboxServer> server_;
    std::shared_ptr<RecordingHttpClient> http_;
    // Grows over the whole test and is never emptied, so a test compares its size before and after
    // a press.
    std::vector<Launch> atLaunch_;
    std::unique_ptr<pipfold::test::NetFixture> fx_;
    std::unique_ptr<StoreScene> scene_;
    std::vector<WebViewParams> shown_;
};

// All packs are bought one after another in one session. Each purchase must leave no pending
// order, or the next pack's check for a single recorded order would fail.
TEST_F(DepositPaypalTest, EachPackCreditsItsTableAmountOnceWhenThePaymentCenterCompletesIt) {
    // Each store button and the pack it sells; price and coins are the catalogue's.
    struct Pack {
        const char* button;
        const char* productId;
    };
    const Pack packs[] = {
        {"Buy1000Coins", IAP::kProductI1000CoinsInAndroid},
        {"Buy4000Coins", IAP::kProductI4000CoinsInAndroid},
        {"Buy20000Coins", IAP::kProductI20000CoinsInAndroid},
        {"Buy5000Coins", IAP::kProductI5000CoinsInAndroid},
        {"Buy10000Coins", IAP::kProductI10000CoinsInAndroid},
        {"Buy20000NewCoins", IAP::kProductI20000NewCoinsInAndroid},
        {"Buy50000Coins", IAP::kProductI50000CoinsInAndroid},
        {"BuyDoubleCoins", IAP::kProductIDoubleCoinsInAndroid},
    };
    Open(true, true);
    for (const Pack& p : packs) {
        SCOPED_TRACE(p.button);
        const ProductCatalogue::Row* row = ProductCatalogue::Find(p.productId);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(row->sold());
        // Coins add up from pack to pack, so the credit is measured as a difference.
        const int before = StoreScene::Coins();
        ToDeposit(p.button);
        // Every pack costs whole dollars.
        EXPECT_EQ(scene_->Text("DepositInfoUI/No_Main/Info/Amount/Value"),
                  "$" + std::to_string(static_cast<int>(row->amount)));
        const std::size_t launches = atLaunch_.size();
        ASSERT_TRUE(scene_->Tap(kPaypal));
        // The store closes when the purchase has gone through, so this waits for success; Settle
        // then lets the remaining requests finish before the book and the coins are read.
        ASSERT_TRUE(fx_->StepUntil([] { return !StoreScene::StoreOpen(); }));
        ASSERT_TRUE(fx_->Settle());
        ASSERT_EQ(atLaunch_.size(), launches + 1) << "one launch a press";
        const Launch& launch = atLaunch_.back();
        // Taken in the send hook. Reading the book after the tap could not prove the order of
        // events, as the order may be credited and gone by then.
        ASSERT_EQ(launch.pendingThen.size(), 1u) << "recorded before the launch was sent";
        EXPECT_EQ(launch.pendingThen[0].app_order_id, launch.appOrderId);
        EXPECT_EQ(launch.pendingThen[0].order_no, "") << "no answer had come";
        EXPECT_EQ(StoreScene::Coins() - before, row->depositCoins);
        // The balance must also be saved, not just held in memory, or it would be lost on a
        // restart.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(ScoreHandler::SPECIALPOINTS_KEY),
                  StoreScene::Coins());
        EXPECT_FALSE(scene_->Visible("DepositInfoUI"));
        EXPECT_TRUE(OrderBook::Pending().empty());
        EXPECT_FALSE(scene_->Visible("PurchaseMask"));
    }
    // Set by the last pack of the table; the checks after it depend on that purchase.
    EXPECT_EQ(engine::PlayerPrefs::GetString(ScoreHandler::DOUBLECOINS_KEY), "true");

    // Reopened, the double-coins pack shows it is bought and takes no press.
    ASSERT_TRUE(scene_->Tap("MainMenu/Shop"));
    fx_->harness().StepSeconds(0.5);
    engine::Button* doubleCoins = Store::instance->doubleCoins.get();
    ASSERT_NE(doubleCoins, nullptr);
    EXPECT_FALSE(doubleCoins->interactable);
    EXPECT_EQ(doubleCoins->gameObject()->GetComponent<engine::Image>()->sprite,
              Store::instance->areadlyPauchaseSprite);
    // The result of the tap is left unchecked, since the button takes no press; what counts is
    // that no deposit panel opens.
    scene_->Tap("BuyDoubleCoins");
    fx_->harness().Step();
    EXPECT_FALSE(scene_->Visible("DepositInfoUI"));
}

// With instant completion off, the launch yields a page. The order then has both names, and the
// web view must get both: the game's id as order_id and the center's number as order_no.
TEST_F(DepositPaypalTest, APageToPayOnOpensTheWebViewWithTheOrderThatWasLaunched) {
    Open(true, false);
    auto& shown = RecordWebView();
    ToDeposit("Buy4000Coins");
    ASSERT_TRUE(scene_->Tap(kPaypal));
    ASSERT_TRUE(fx_->StepUntil([&] { return !shown.empty(); }));
    ASSERT_TRUE(fx_->Settle());
    ASSERT_EQ(shown.size(), 1u);
    const auto pending = OrderBook::Pending();
    ASSERT_EQ(pending.size(), 1u) << "the web view settles it; until then it is pending";
    EXPECT_EQ(shown[0].deposite_type, "paypal");
    EXPECT_EQ(shown[0].order_id, pending[0].app_order_id);
    EXPECT_EQ(shown[0].order_no, pending[0].order_no);
    EXPECT_FALSE(shown[0].order_no.empty());
    EXPECT_EQ(shown[0].charge_id, 2);
    EXPECT_EQ(shown[0].currency, "USD");
    EXPECT_NE(shown[0].url.find("/checkout/"), std::string::npos);
    // Stops the test when the optional is empty, because the next line dereferences it.
    ASSERT_TRUE(shown[0].sub_string.has_value());
    EXPECT_FALSE(shown[0].sub_string->empty());
    // Opening the page is not a payment, so nothing may be credited yet.
    EXPECT_EQ(StoreScene::Coins(), 0);
    EXPECT_TRUE(scene_->Visible("DepositInfoUI")) << "the panel stays open";
}

TEST_F(DepositPaypalTest, OnTheGameServerRoadTheWebViewGetsTheServersOrderAndNoOrderNumber) {
    // The first false selects the game server road; the rest of the steps are the same as on the
    // payment center road.
    Open(false, false);
    auto& shown = RecordWebView();
    ToDeposit("Buy4000Coins");
    ASSERT_TRUE(scene_->Tap(kPaypal));
    ASSERT_TRUE(fx_->StepUntil([&] { return !shown.empty(); }));
    ASSERT_TRUE(fx_->Settle());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].deposite_type, "paypal");
    EXPECT_EQ(shown[0].order_no, "");
    // rfind from position 0 can match only at the start, so this is a prefix check: "paypal_A1"
    // gives 0, while an id with "paypal_" further in gives npos.
    EXPECT_EQ(shown[0].order_id.rfind("paypal_", 0), 0u) << shown[0].order_id;
    EXPECT_EQ(shown[0].charge_id, 2);
    EXPECT_NE(shown[0].url.find("/checkout/"), std::string::npos);
    EXPECT_EQ(StoreScene::Coins(), 0);
}

}  // namespace
