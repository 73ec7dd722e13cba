// The coin store panel in the game scene: who opens it, what open and close do.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "StoreScene.h"
#include "base/engine/Log.h"
#include "base/engine/Object.h"
#include "base/engine/PlayerPrefs.h"
#include "base/engine/ui/Button.h"
#include "base/engine/ui/RectTransform.h"
#include "base/payment/FunctionDefine.h"
#include "base/util/HelperFuncs.h"
#include "board/progress/ScoreHandler.h"
#include "core/text/LanguageHelper.h"
#include "play/GameManager.h"
#include "support/RecordingUrlOpener.h"
#include "support/SceneReach.h"
#include "ui/deposit/DepositInfoUI.h"
#include "ui/deposit/pack/PackLabel.h"
#include "ui/deposit/pack/PaymentNotice.h"
#include "ui/deposit/routes/PanelRoutes.h"
#include "ui/screens/GUIManager.h"
#include "ui/screens/MainMenuGUI.h"
#include "ui/screens/ShareGUI.h"
#include "ui/social/Util.h"
#include "ui/store/Store.h"
#include "ui/store/iap/IAP.h"

namespace {

using pipfold::GameManager;
using pipfold::GUIManager;
using pipfold::ScoreHandler;
using pipfold::Store;
using pipfold::test::Harness;
using pipfold::test::SceneGame;
using pipfold::test::SceneGui;
using pipfold::test::SceneScore;
using pipfold::test::StoreScene;

// False also when there is no game manager, so a false answer alone does not prove that a game is
// running.
bool Paused() {
    return SceneGame() && SceneGame()->gamePaused;
}

// Runs the same open and close checks over five ways into the store. Each caller starts from the
// main menu, where StoreScene leaves the game, and ends with the tap that should open the store.
TEST(StoreTest, EveryShopButtonAndEveryShortageOfCoinsOpensTheStoreAndClosingUnpauses) {
    struct Caller {
        const char* name;
        std::function<void(StoreScene&)> open;
    };
    const Caller callers[] = {
        {"the menu's Shop", [](StoreScene& s) { s.Tap("MainMenu/Shop"); }},
        {"the HUD's Shop",
         [](StoreScene& s) {
             s.Play();
             s.Tap("HUD/Shop");
         }},
        {"the hammer without coins",
         [](StoreScene& s) {
             s.Play();
             // Emptied after Play and right before the tap, so the hammer meets a balance of 0
             // whatever the game started with.
             SceneScore()->specialPoints = 0;
             s.Tap("HUD/HammerButton");
         }},
        {"the trash without coins",
         [](StoreScene& s) {
             // Written before Play, so the game starts with the key in place and the tap below is
             // expected to run into the shortage of coins.
             engine::PlayerPrefs::SetString(ScoreHandler::FRISTUSEDUSTBIN_KEY, "true");
             s.Play();
             SceneScore()->specialPoints = 0;
             s.Tap("HUD/TrashButton");
         }},
        {"the results panel's Shop",
         [](StoreScene& s) {
             // Brings the results panel up directly, so no game has to be played to its end; the
             // frame after it comes before the tap.
             SceneGui()->shareGUI->Activete();
             s.h.Step();
             s.Tap("ShareGUI/Shop");
         }},
    };
    for (const Caller& c : callers) {
        SCOPED_TRACE(c.name);
        // Each caller gets a fresh engine and scene, so coins, pause and panels do not carry over.
        // The scene is declared after the harness and so is destroyed first, while its reference
        // to the harness still holds.
        Harness h;
        StoreScene scene(h);
        // The callers ignore what Tap returns; a tap that found no button shows up as a store that
        // did not open.
        c.open(scene);
        h.StepSeconds(0.5);
        EXPECT_TRUE(StoreScene::StoreOpen());
        EXPECT_TRUE(Paused());
        EXPECT_TRUE(scene.Visible("ScreensCanvas/Mask")) << "the dimming layer";
        EXPECT_EQ(h.Find("Toast"), nullptr) << "no notice instead of the store";

        ASSERT_TRUE(scene.Tap("CloseStore"));
        h.StepSeconds(0.5);
        EXPECT_FALSE(StoreScene::StoreOpen());
        EXPECT_FALSE(scene.Visible("Store/Panel"));
        EXPECT_FALSE(Paused());
        EXPECT_FALSE(scene.Visible("ScreensCanvas/Mask"));
    }
}

TEST(StoreTest, TheStoreReadsItsTextsAndTheCompleteTimerClosesTheWaitOverlayASecondLater) {
    Harness h;
    StoreScene scene(h);
    // Text finds inactive objects too, so these two labels can be read before the store is opened.
    EXPECT_EQ(scene.Text("StorePanel/Title"), "Coin Store");
    EXPECT_EQ(scene.Text("DoubleCoins/Title"), "Double Coins");
    scene.Tap("MainMenu/Shop");
    EXPECT_EQ(scene.Text("Invite/LoginOrInvite"), "Follow Pipfold on Facebook");

    SceneGui()->ShowPurchaseMask();
    h.Step();
    ASSERT_TRUE(scene.Visible("PurchaseMask"));
    // Starts the timer with the overlay already up. The checks come 0.8 s and 1.2 s later, one on
    // each side of the one-second mark.
    Store::instance->Test();
    h.StepSeconds(0.8);
    EXPECT_TRUE(scene.Visible("PurchaseMask"));
    h.StepSeconds(0.4);
    EXPECT_FALSE(scene.Visible("PurchaseMask"));
}

TEST(StoreTest, AnOpenLeaderboardLoginHidesTheInviteAndTheCoinOtherwiseTheLoginTextShows) {
    // With true the invite and the coin must be hidden and the log line written; with false all
    // three turn round, so each check compares with `rankOpen` or its opposite.
    for (bool rankOpen : {true, false}) {
        SCOPED_TRACE(rankOpen ? "leaderboard login open" : "not open");
        Harness h;
        StoreScene scene(h);
        // Set before the tap, because the store is expected to choose its look as it opens.
        pipfold::MainMenuGUI::instance->RankIsOpen = rankOpen;
        // The layout fills the label when the texts are loaded already, which in one
        // process is so from the second scene on: the store's own writing shows on a
        // label that starts blank.
        Store::instance->loginOrInvite->text = "";
        engine::LogCapture capture;
        ASSERT_TRUE(scene.Tap("MainMenu/Shop"));
        h.StepSeconds(0.5);
        EXPECT_EQ(Store::instance->state, rankOpen);
        EXPECT_EQ(scene.Visible("Invite"), !rankOpen);
        EXPECT_EQ(scene.Visible("StoreCoin"), !rankOpen);
        EXPECT_EQ(capture.Contains("store: opened over the open ranking"), rankOpen);
        EXPECT_EQ(scene.Text("Invite/LoginOrInvite"), rankOpen ? "" : "Follow Pipfold on Facebook");
        if (!rankOpen) {
            // A line that reads as a button is one: it opens the social page.
            auto opener = std::make_shared<platform::RecordingUrlOpener>();
            // Takes the place of the scene's own opener, so the list holds only what this tap
            // opened.
            platform::UrlOpener::Set(opener);
            EXPECT_TRUE(scene.Tap("Invite"));
            // Cleared before the ASSERT below, which returns from the test when it fails and would
            // otherwise leave the local opener installed.
            platform::UrlOpener::Set(nullptr);
            ASSERT_EQ(opener->opened.size(), 1u);
            EXPECT_NE(opener->opened[0].find("facebook"), std::string::npos) << opener->opened[0];
        }
    }
}

TEST(StoreTest, TheDepositPanelsRoutesLeaveWithItAndASecondPanelLeavesThemAlone) {
    Harness h;
    StoreScene scene(h);
    // A reference to the shared routes, so the later checks see what the panels change in them.
    auto& routes = pipfold::PanelRoutes::Get();
    // Both routes must be there at the start, or finding them empty at the end would prove
    // nothing.
    ASSERT_TRUE(routes.showDeposit && routes.closeDeposit);

    // A second panel gives way to the first, which keeps its routes.
    engine::GameObject::Create("DepositInfoUI")->AddComponent<pipfold::DepositInfoUI>();
    h.Step();
    ASSERT_TRUE(routes.showDeposit);
    ASSERT_TRUE(scene.Tap("MainMenu/Shop"));
    h.StepSeconds(0.5);
    ASSERT_TRUE(scene.Tap("Buy5000Coins"));
    EXPECT_TRUE(scene.Visible("DepositCanvas/DepositInfoUI"));
    EXPECT_EQ(scene.Text("DepositInfoUI/No_Main/Info/Amount/Value"), "$50");
    routes.closeDeposit(true);
    h.Step();
    EXPECT_FALSE(scene.Visible("DepositCanvas/DepositInfoUI"));

    // Gone, it takes its routes along: a pack press is only logged.
    engine::Object::Destroy(pipfold::DepositInfoUI::Instance()->gameObject());
    h.Step(2);
    EXPECT_FALSE(routes.showDeposit);
    EXPECT_FALSE(routes.closeDeposit);
    engine::LogCapture capture;
    // The store is still open from the earlier tap, since only the deposit panel was closed and
    // destroyed; that keeps this pack button active and tappable.
    ASSERT_TRUE(scene.Tap("Buy5000Coins"));
    EXPECT_TRUE(capture.Contains("no deposit panel"));
}

// What a payment's notice says stands where no button is, on every screen a
// buyer meets on the way: the menu, the store, the deposit panel, the card
// form and the game's HUD.
TEST(StoreTest, ANoticeCoversNoButtonOnAnyScreenOfThePurchase) {
    // Walks one purchase from screen to screen and runs the same overlap check on each, so the
    // order of taps matters: every screen is reached from the one before.
    Harness h;
    StoreScene scene(h);
    // A one-line notice and the longest one, which takes the most lines.
    auto covered = [&h]() {
        std::string found;
        for (const char* text :
             {"The card was declined", pipfold::CompleteProject::IAP::kNoSaveNotice}) {
            pipfold::Util::showToast(text);
            // Gives the toast a frame to appear before it is looked up and measured.
            h.Step();
            engine::GameObject* toast = engine::GameObject::Find("Toast/Notice");
            // A missing toast returns text as well, so the comparison with "" fails instead of
            // passing for want of anything to measure.
            if (!toast) return std::string("no notice");
            const engine::Rect notice = toast->GetComponent<engine::RectTransform>()->CanvasRect();
            for (engine::GameObject* go : h.engine().objects()) {
                auto* button = go->GetComponent<engine::Button>();
                // Buttons on hidden panels are skipped; an active one counts even if another panel
                // lies over it.
                if (!button || !go->activeInHierarchy()) continue;
                const engine::Rect r = go->GetComponent<engine::RectTransform>()->CanvasRect();
                const engine::Rect both = engine::Rect::Intersect(notice, r);
                // Rectangles that only share an edge have a common width or height of 0, so the
                // product is 0 and they do not count as covered. The names are gathered so that a
                // failure lists each button hit.
                if (both.width * both.height > 0) found += " " + go->name();
            }
        }
        return found;
    };
    EXPECT_EQ(covered(), "") << "the menu";
    ASSERT_TRUE(scene.Tap("MainMenu/Shop"));
    h.StepSeconds(0.5);
    EXPECT_EQ(covered(), "") << "the store";
    ASSERT_TRUE(scene.Tap("Buy4000Coins"));
    h.StepSeconds(0.3);
    EXPECT_EQ(covered(), "") << "the deposit panel";
    ASSERT_TRUE(scene.Tap("DepositInfoUI/No_Main/Info/Channels/credit_card"));
    h.StepSeconds(0.3);
    ASSERT_TRUE(scene.Visible("CreditCardUI"));
    EXPECT_EQ(covered(), "") << "the card form";
    // The panels are closed from the top down, the card form first, then the deposit panel and the
    // store, so that Play can reach the menu's button.
    ASSERT_TRUE(scene.Tap("CreditCardUI/No_Main/_OnClose_"));
    h.StepSeconds(0.3);
    ASSERT_TRUE(scene.Tap("DepositInfoUI/No_Main/OnClose"));
    ASSERT_TRUE(scene.Tap("CloseStore"));
    h.StepSeconds(0.5);
    scene.Play();
    EXPECT_EQ(covered(), "") << "the game";
}

TEST(StoreTest, ACreditWhileTheStoreIsClosedLeavesAPausedGameAsItWas) {
    Harness h;
    StoreScene scene(h);
    scene.Play();
    ASSERT_TRUE(scene.Tap("HUD/PauseButton"));
    h.StepSeconds(0.5);
    ASSERT_TRUE(scene.Visible("PausePanel"));
    ASSERT_TRUE(Paused());
    // Recorded rather than assumed: the credit must leave the dimming layer as the pause had it.
    const bool dimmed = scene.Visible("ScreensCanvas/Mask");
    const int before = StoreScene::Coins();

    // As the pending orders are settled on the game's return.
    pipfold::FunctionDefine::Instance()->OnChargeSucc(
        "PC-recovered", pipfold::CompleteProject::IAP::CommodityFor(
                            pipfold::CompleteProject::IAP::kProductI4000CoinsInAndroid));
    // Longer than the one-second timer that closes the wait overlay, so a late change to the pause
    // or its panel would show by now.
    h.StepSeconds(1.5);
    // The gain expected is 1000 coins, whatever number the product constant's name carries.
    EXPECT_EQ(StoreScene::Coins(), before + 1000);
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(scene.Visible("PausePanel"));
    EXPECT_EQ(scene.Visible("ScreensCanvas/Mask"), dimmed);
}

// The store and the notices of a purchase speak the language chosen in the
// settings, prices and counts written as it writes them, with no restart.
TEST(StoreTest, PricesCountsAndPaymentNoticesFollowTheChosenLanguage) {
    Harness h;
    StoreScene scene(h);
    ASSERT_TRUE(scene.Tap("MainMenu/Shop"));
    h.StepSeconds(0.5);
    // Taken before the language changes, so the German label is checked against the same price
    // without writing the amount here.
    const std::string english = scene.Text("Buy1000Coins/Label");
    pipfold::LanguageHelper::Choose("German");
    h.Step(2);
    EXPECT_EQ(scene.Text("StorePanel/Title"), "Münzladen");
    // Searching backwards from position 0 can match only there, so 0 means the label starts with
    // the dollar sign. The next check needs that, as it drops the first character.
    ASSERT_EQ(english.rfind('$', 0), 0u) << english;
    // The sign moves behind the amount after a no-break space: "$50" would become "50", the space,
    // then "$".
    EXPECT_EQ(scene.Text("Buy1000Coins/Label"), english.substr(1) + "\u00a0$") << english;
    struct Case {
        std::string notice;
        std::string shown;
    };
    // Covers fixed notices, a notice with a count, where 20000 is written "20.000", and a text
    // without a translation, which must be shown unchanged.
    const Case cases[] = {
        {pipfold::PaymentNotice::kDeclined, "Die Karte wurde abgelehnt"},
        {pipfold::PaymentNotice::kCancelled, "Zahlung abgebrochen"},
        {pipfold::PackLabel::Added(20000, false), "20.000 Münzen gutgeschrieben"},
        {"not a key", "not a key"},
    };
    for (const auto& c : cases) {
        pipfold::HelperFuncs::ShowNotification(c.notice);
        h.Step();
        EXPECT_EQ(scene.Text("Toast/Notice/Text"), c.shown) << c.notice;
    }
    // Goes back to English, which the other tests in this process expect when they compare labels
    // such as "Coin Store".
    pipfold::LanguageHelper::SetLanguage("English");
}

}  // namespace
