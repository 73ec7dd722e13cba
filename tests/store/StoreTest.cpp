// The coin store panel in the game scene: who opens it, what open and close do.
#include <gtest/gtest.h>

#include <functional>

#include "StoreScene.h"
#include "engine/PlayerPrefs.h"
#include "flow/GameManager.h"
#include "progress/ScoreHandler.h"
#include "screens/GUIManager.h"
#include "screens/ShareGUI.h"
#include "store/Store.h"

namespace {

using pipfold::GameManager;
using pipfold::GUIManager;
using pipfold::ScoreHandler;
using pipfold::Store;
using pipfold::test::Harness;
using pipfold::test::StoreScene;

bool Paused() {
    return GameManager::instance && GameManager::instance->gamePaused;
}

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
             ScoreHandler::instance->specialPoints = 0;
             s.Tap("HUD/HammerButton");
         }},
        {"the trash without coins",
         [](StoreScene& s) {
             engine::PlayerPrefs::SetString(ScoreHandler::FRISTUSEDUSTBIN_KEY, "true");
             s.Play();
             ScoreHandler::instance->specialPoints = 0;
             s.Tap("HUD/TrashButton");
         }},
        {"the results panel's Shop",
         [](StoreScene& s) {
             GUIManager::instance->shareGUI->Activete();
             s.h.Step();
             s.Tap("ShareGUI/Shop");
         }},
    };
    for (const Caller& c : callers) {
        SCOPED_TRACE(c.name);
        Harness h;
        StoreScene scene(h);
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
    EXPECT_EQ(scene.Text("StorePanel/Title"), "Coin Store");
    EXPECT_EQ(scene.Text("DoubleCoins/Title"), "Double Coins");
    scene.Tap("MainMenu/Shop");
    EXPECT_EQ(scene.Text("Invite/LoginOrInvite"), "Log in with Facebook");

    GUIManager::instance->ShowPurchaseMask();
    h.Step();
    ASSERT_TRUE(scene.Visible("PurchaseMask"));
    Store::instance->Test();
    h.StepSeconds(0.8);
    EXPECT_TRUE(scene.Visible("PurchaseMask"));
    h.StepSeconds(0.4);
    EXPECT_FALSE(scene.Visible("PurchaseMask"));
}

}  // namespace
