/*
 * Drives AdsControl through two scripted ad networks, so a test decides when initialising
 * finishes, a load is answered or a show ends, and then checks what was loaded, shown, logged and
 * reported. SetUp installs the scripts and a log listener, Start builds the engine and the
 * controller, and StartReady goes on until the first loads have been asked for. The networks, the
 * device, the log listener and PlayerPrefs are reached through static calls, so state set by one
 * case can reach the next. Loops over cases therefore install fresh scripts where counts matter
 * and drop the harness before the next round.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/PlayerPrefs.h"
#include "base/platform/Services.h"
#include "base/platform/ads/AdNetworks.h"
#include "support/Harness.h"
#include "support/ScriptedAdNetworks.h"
#include "ui/ads/AdsControl.h"

namespace pipfold::test {
namespace {

using engine::PlayerPrefs;
using platform::ShowCompletionState;
using Outcome = AdsControl::RewardOutcome;

// The controller alone on a headless engine, with both networks scripted.
class AdsControlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The scripts have to be installed before Start, because the controller asks for its
        // networks as it starts.
        platform::AdNetworks::SetPrimary(primary);
        platform::AdNetworks::SetSecondary(secondary);
        // The listener captures this and stores an owned copy of each line, since the string_view
        // need not outlive the call.
        logId_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view line) {
            lines.push_back({level, std::string(line)});
        });
    }
    // The order matters. The listener goes first because it writes into this fixture, then the
    // harness goes while the scripts are still installed, and only then are the networks cleared.
    // The device is put back because the platform test replaces it for the whole process.
    void TearDown() override {
        engine::Log::RemoveListener(logId_);
        h.reset();
        platform::AdNetworks::SetPrimary(nullptr);
        platform::AdNetworks::SetSecondary(nullptr);
        platform::Services::SetDevice(platform::DeviceInfo::FromSystem());
    }
    // Creates the controller and lets it start.
    AdsControl* Start(ADS_TYPE type = ADS_TYPE::MEDIATION) {
        // Callers that loop reset h first. This assignment builds the new Harness before it
        // destroys the old one, so without the reset two would briefly exist together.
        h = std::make_unique<Harness>();
        // What an earlier run may have left: ads not removed.
        PlayerPrefs::SetInt("removeAds", 0);
        // The fields below are filled in after AddComponent and still take effect, because the
        // controller picks its ids and starts the networks during the Step at the end. An id set
        // after that Step would come too late for the first loads.
        auto* ads = engine::GameObject::Create("AdsControl")->AddComponent<AdsControl>();
        ads->Android_Banner_Key = "banner-a";
        ads->Android_Interestital_Key = "inter-a";
        ads->IOS_Interestital_Key = "inter-i";
        ads->Android_RW_Key = "rw-a";
        ads->IOS_RW_Key = "rw-i";
        ads->androidSecondaryGameId = "game-a";
        ads->iOSSecondaryGameId = "game-i";
        ads->androidSecondaryAdUnitId = "unit-a";
        ads->iOSSecondaryAdUnitId = "unit-i";
        ads->androidSecondaryRWAdUnitId = "rwunit-a";
        ads->iOSSecondaryRWAdUnitId = "rwunit-i";
        ads->testMode = true;
        // Each unit and game id has its own text, so an expectation such as "rw-a" shows exactly
        // which field was used.
        ads->currentAdsType = type;
        h->Step();
        return ads;
    }
    // Both networks ready and their first loads asked for.
    AdsControl* StartReady(ADS_TYPE type = ADS_TYPE::MEDIATION) {
        AdsControl* ads = Start(type);
        // The primary network needs two steps: finishing only queues the loading, and
        // RunDispatched runs it. The secondary network asks for its units as soon as it finishes.
        // Since Start has set the removal flag by now, the primary network loads only its rewarded
        // ad here.
        primary->FinishInitialising();
        primary->RunDispatched();
        secondary->FinishInitialising();
        return ads;
    }
    // Matches the whole line and its level, so an expected error that was logged as Info does not
    // count. Lines gather over the whole test unless it clears them.
    [[nodiscard]] bool Logged(const std::string& line,
                              engine::LogLevel level = engine::LogLevel::Info) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const auto& l) { return l.second == line && l.first == level; });
    }
    // Looks for a part of a line at any level, for messages whose full wording is not under test.
    [[nodiscard]] bool LoggedContaining(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const auto& l) { return l.second.find(part) != std::string::npos; });
    }

    // A test that replaces this pointer must also call SetPrimary again, otherwise the controller
    // would keep using the earlier script while the test inspects the new one. The same holds for
    // the secondary network.
    std::shared_ptr<ScriptedPrimaryAds> primary = std::make_shared<ScriptedPrimaryAds>();
    std::shared_ptr<ScriptedSecondaryAds> secondary = std::make_shared<ScriptedSecondaryAds>();
    std::unique_ptr<Harness> h;
    std::vector<std::pair<engine::LogLevel, std::string>> lines;

  private:
    int logId_ = 0;
};

TEST_F(AdsControlTest, EveryStartRemovesAdsSoOnlyRewardedAdsLoadAndNoInterstitialShows) {
    for (ADS_TYPE type : {ADS_TYPE::PRIMARY, ADS_TYPE::SECONDARY, ADS_TYPE::MEDIATION}) {
        SCOPED_TRACE(static_cast<int>(type));
        // Fresh scripts keep the counts per type: initializeCalls must be 1 in each round, not a
        // running total.
        primary = std::make_shared<ScriptedPrimaryAds>();
        secondary = std::make_shared<ScriptedSecondaryAds>();
        platform::AdNetworks::SetPrimary(primary);
        platform::AdNetworks::SetSecondary(secondary);
        lines.clear();
        Start(type);
        // Whatever the store said before, this start removes ads.
        EXPECT_EQ(PlayerPrefs::GetInt("removeAds"), 1);
        EXPECT_TRUE(AdsControl::IsRemoveAds());
        EXPECT_TRUE(primary->pauseOnBackground);
        ASSERT_EQ(primary->initializeCalls, 1);
        primary->FinishInitialising();
        EXPECT_TRUE(Logged("Initialization complete."));
        // The loading waits for the dispatcher's later frame.
        EXPECT_TRUE(primary->rewardedUnits.empty());
        primary->RunDispatched();
        EXPECT_EQ(primary->rewardedUnits, std::vector<std::string>{"rw-a"});
        EXPECT_TRUE(primary->interstitialUnits.empty());
        EXPECT_TRUE(primary->banners.empty());
        EXPECT_EQ(AdsControl::instance->bannerView, nullptr);
        secondary->FinishInitialising();
        // The unit is reported as loaded first, so the empty list of shows comes from the removal
        // flag and not from a missing ad.
        secondary->Loaded("unit-a");
        AdsControl::instance->ShowInterstital();
        EXPECT_TRUE(secondary->shows.empty());
        h.reset();
    }
}

TEST_F(AdsControlTest, BannerAndInterstitialLoadWhenAdsAreNotRemovedAtTheDispatchedFrame) {
    Start();
    primary->FinishInitialising();
    // Cleared between the start and the dispatcher's frame: the rule reads the flag then.
    PlayerPrefs::DeleteKey("removeAds");
    primary->RunDispatched();
    ASSERT_EQ(primary->banners.size(), 1u);
    EXPECT_EQ(primary->banners[0]->unitId, "banner-a");
    EXPECT_EQ(primary->banners[0]->loads, 1);
    EXPECT_EQ(primary->interstitialUnits, std::vector<std::string>{"inter-a"});
    EXPECT_EQ(primary->rewardedUnits, std::vector<std::string>{"rw-a"});
    // A loaded banner stays hidden until asked for.
    primary->banners[0]->Loaded();
    EXPECT_FALSE(primary->banners[0]->visible);
    EXPECT_TRUE(Logged("Banner view loaded an ad with response : banner response"));
    AdsControl::instance->ShowBannerAd();
    EXPECT_TRUE(primary->banners[0]->visible);
    // Removing ads while a banner is on screen must destroy the view and also clear the
    // controller's pointer, so that nothing goes on using a destroyed banner.
    AdsControl::instance->RemoveAds();
    EXPECT_TRUE(primary->banners[0]->destroyed);
    EXPECT_EQ(AdsControl::instance->bannerView, nullptr);
}

TEST_F(AdsControlTest, TheSecondNetworksUnitsArePickedByPlatform) {
    struct Case {
        const char* platformName;
        const char* interstitial;
    };
    for (const Case& c : {Case{"Android", "unit-a"}, Case{"LinuxPlayer", "unit-a"},
                          Case{AdsControl::kApplePhonePlatform, "unit-i"}}) {
        SCOPED_TRACE(c.platformName);
        // Starts from the real device and changes only the name. It must be set before Start,
        // where the controller picks its units. A name other than the Apple one, such as
        // LinuxPlayer, gets the Android interstitial unit.
        platform::DeviceInfo device = platform::DeviceInfo::FromSystem();
        device.platformName = c.platformName;
        platform::Services::SetDevice(device);
        secondary = std::make_shared<ScriptedSecondaryAds>();
        platform::AdNetworks::SetSecondary(secondary);
        AdsControl* ads = Start();
        EXPECT_EQ(ads->adSecondaryUnitId, c.interstitial);
        EXPECT_EQ(ads->adSecondaryRWUnitId, "rwunit-a");
        EXPECT_EQ(ads->secondaryGameId, "game-a");
        EXPECT_EQ(secondary->gameId, "game-a");
        EXPECT_TRUE(secondary->testMode);
        secondary->FinishInitialising();
        // The comparison covers order too: the interstitial unit is requested before the rewarded
        // one.
        EXPECT_EQ(secondary->loads, (std::vector<std::string>{c.interstitial, "rwunit-a"}));
        h.reset();
    }
}

TEST_F(AdsControlTest, ASecondNetworkThatFailsToStartLoadsNothing) {
    Start();
    secondary->FailInitialising();
    EXPECT_TRUE(LoggedContaining("INTERNAL_ERROR - boom"));
    EXPECT_TRUE(secondary->loads.empty());
    // A few more frames would reveal a retry made from a frame update.
    h->Step(3);
    EXPECT_TRUE(secondary->loads.empty());
}

// The completion names the unit that ended, and the controller decides by that name. The rows for
// "unit-a" therefore reuse the rewarded show and simply report the interstitial unit, which may
// reload but must neither call the callback nor report an outcome.
TEST_F(AdsControlTest, OnlyACompletedShowOfTheSecondNetworkReloadsItsUnit) {
    struct Case {
        const char* unit;
        ShowCompletionState state;
        std::vector<std::string> reloads;
        bool callback;
        std::optional<Outcome> outcome;
    };
    const std::vector<Case> cases = {
        {"rwunit-a", ShowCompletionState::Completed, {"rwunit-a"}, true, Outcome::Earned},
        {"rwunit-a", ShowCompletionState::Skipped, {}, false, Outcome::Skipped},
        {"rwunit-a", ShowCompletionState::Unknown, {}, false, Outcome::Skipped},
        {"unit-a", ShowCompletionState::Completed, {"unit-a"}, false, std::nullopt},
        {"unit-a", ShowCompletionState::Skipped, {}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + platform::ToString(c.state));
        secondary = std::make_shared<ScriptedSecondaryAds>();
        platform::AdNetworks::SetSecondary(secondary);
        AdsControl* ads = StartReady();
        // Drops the first loads, so what remains after Complete is only the reload.
        secondary->loads.clear();
        int calls = 0;
        // The callback hears only of a completed rewarded show. A skipped one reaches the game
        // through onRewardOutcome alone.
        ads->PlaySecondaryVideoAd([&](const std::string& unit, ShowCompletionState state) {
            ++calls;
            EXPECT_EQ(unit, c.unit);
            EXPECT_EQ(state, ShowCompletionState::Completed);
        });
        // The outcome a rewarded show reports; an interstitial's reports none.
        std::optional<Outcome> heard;
        ads->onRewardOutcome = [&](Outcome o) { heard = o; };
        EXPECT_EQ(secondary->shows, std::vector<std::string>{"rwunit-a"});
        secondary->Complete(c.unit, c.state);
        EXPECT_EQ(secondary->loads, c.reloads);
        EXPECT_EQ(calls, c.callback ? 1 : 0);
        EXPECT_EQ(heard, c.outcome);
        h.reset();
    }
}

// Follows the number of rewarded requests through each way a load can end. Failures leave the
// count alone, and only an explicit load or a closed ad raises it.
TEST_F(AdsControlTest, FailedLoadsWaitForTheNextCloseOrCompletion) {
    AdsControl* ads = StartReady();
    primary->FailRewarded({3, "No fill."});
    EXPECT_TRUE(Logged("Rewarded ad failed to load an ad with error : Code: 3, Message: No fill.",
                       engine::LogLevel::Error));
    h->Step(5);
    EXPECT_EQ(primary->rewardedUnits.size(), 1u);
    EXPECT_FALSE(ads->IsRewardedVideoAvailable());
    // An empty callback is enough here, since without a loaded ad the call ends in the error line.
    ads->ShowRewardAd({});
    EXPECT_TRUE(Logged("Rewarded ad is not ready yet.", engine::LogLevel::Error));

    // Neither ad nor error is reported as such, and not retried either.
    ads->LoadRewardAd();
    primary->AnswerRewardedWithNothing();
    EXPECT_TRUE(Logged("Unexpected error: Rewarded load event fired with null ad and null error.",
                       engine::LogLevel::Error));
    EXPECT_EQ(primary->rewardedUnits.size(), 2u);

    // A loaded ad that closes brings the next load.
    ads->LoadRewardAd();
    auto ad = primary->FillRewarded();
    ASSERT_TRUE(ad);
    EXPECT_TRUE(Logged("Rewarded ad loaded with response : scripted response"));
    EXPECT_TRUE(ads->IsRewardedVideoAvailable());
    ad->Close();
    EXPECT_TRUE(Logged("Rewarded ad full screen content closed."));
    // The four requests are the one at the start, the two explicit LoadRewardAd calls and the one
    // brought by the close. The closed ad is destroyed as well, so each ad object serves once.
    EXPECT_EQ(primary->rewardedUnits.size(), 4u);
    EXPECT_TRUE(ad->destroyed);

    // The second network: a failed load stays failed until a completed show.
    secondary->loads.clear();
    secondary->FailLoad("rwunit-a");
    EXPECT_TRUE(Logged("Error loading Ad Unit: rwunit-a - NO_FILL - none"));
    h->Step(5);
    EXPECT_TRUE(secondary->loads.empty());
    EXPECT_FALSE(ads->IsSecondaryRewardedAvailable());
}

// The reward and the outcome are separate signals: the reward callback runs when the network
// grants it, while the outcome waits for the close and depends on whether a reward came before.
TEST_F(AdsControlTest, ARewardedAdReportsEarnedOnlyWhenItsRewardCameBeforeTheClose) {
    struct Case {
        bool rewarded;
        Outcome outcome;
    };
    for (const Case& c : {Case{true, Outcome::Earned}, Case{false, Outcome::Skipped}}) {
        SCOPED_TRACE(c.rewarded);
        primary = std::make_shared<ScriptedPrimaryAds>();
        platform::AdNetworks::SetPrimary(primary);
        AdsControl* ads = StartReady(ADS_TYPE::PRIMARY);
        auto ad = primary->FillRewarded();
        int rewards = 0;
        // A list rather than a single value, so an outcome reported twice would fail the
        // comparison.
        std::vector<Outcome> heard;
        ads->onRewardOutcome = [&](Outcome o) { heard.push_back(o); };
        ads->ShowRewardAd([&](const platform::AdReward&) { ++rewards; });
        EXPECT_TRUE(Logged("Showing rewarded ad."));
        ASSERT_EQ(ad->shows, 1);
        ad->Open();
        ad->Impression();
        // Paid amounts are in millionths of the currency unit: 1200 / 1000000 gives the 0.0012 in
        // the log.
        ad->Paid(1200, "USD");
        EXPECT_TRUE(Logged("Rewarded ad impression earned 0.0012 USD."));
        // Opening, an impression and a payment must not settle the outcome, as the player may
        // still close early.
        EXPECT_TRUE(heard.empty());
        if (c.rewarded) ad->Reward();
        ad->Close();
        EXPECT_EQ(rewards, c.rewarded ? 1 : 0);
        EXPECT_EQ(heard, std::vector<Outcome>{c.outcome});
        h.reset();
    }
}

// PRIMARY shows its own ad or nothing, SECONDARY ignores the first network even when that is
// ready, and MEDIATION prefers the first and falls back to the second. In no row do both show.
TEST_F(AdsControlTest, TheInterstitialRuleByNetworkType) {
    struct Case {
        ADS_TYPE type;
        bool primaryReady;
        int primaryShows;
        size_t secondaryShows;
    };
    const std::vector<Case> cases = {
        {ADS_TYPE::PRIMARY, true, 1, 0},   {ADS_TYPE::PRIMARY, false, 0, 0},
        {ADS_TYPE::SECONDARY, true, 0, 1}, {ADS_TYPE::SECONDARY, false, 0, 1},
        {ADS_TYPE::MEDIATION, true, 1, 0}, {ADS_TYPE::MEDIATION, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + (c.primaryReady ? " ready" : ""));
        primary = std::make_shared<ScriptedPrimaryAds>();
        secondary = std::make_shared<ScriptedSecondaryAds>();
        platform::AdNetworks::SetPrimary(primary);
        platform::AdNetworks::SetSecondary(secondary);
        AdsControl* ads = StartReady(c.type);
        // StartReady ran with ads removed, so no interstitial was requested. The flag is cleared
        // because it also blocks the show, and the load is then asked for by hand.
        PlayerPrefs::DeleteKey("removeAds");
        ads->LoadInterstitialAd();
        auto ad = primary->FillInterstitial();
        // The ad is filled in every row, so a row that is not ready means a loaded ad that cannot
        // be shown, not an absent one.
        ad->canShow = c.primaryReady;
        ads->ShowInterstital();
        EXPECT_EQ(ad->shows, c.primaryShows);
        EXPECT_EQ(secondary->shows.size(), c.secondaryShows);
        h.reset();
    }
}

TEST_F(AdsControlTest, EveryEventOfTheFirstNetworkIsLoggedInItsOwnWords) {
    Start();
    primary->FinishInitialising();
    // Without this the dispatched frame would create no banner and request no interstitial,
    // leaving nothing to raise those events on.
    PlayerPrefs::DeleteKey("removeAds");
    primary->RunDispatched();
    ASSERT_EQ(primary->banners.size(), 1u);
    platform::BannerView& banner = *primary->banners[0];
    auto inter = primary->FillInterstitial();
    auto rewarded = primary->FillRewarded();
    ASSERT_TRUE(inter && rewarded);
    const platform::AdError error{1, "bad"};
    // The raise functions capture the banner, the ads and the error by reference, which works
    // because those locals outlive the table.
    struct Case {
        std::function<void()> raise;
        std::string line;
        engine::LogLevel level;
    };
    using L = engine::LogLevel;
    const std::vector<Case> cases = {
        {[&] {
             banner.events.OnAdPaid({7, "EUR"});
         },
         "Banner view impression earned 0.000007 EUR.", L::Info},
        {[&] { banner.events.OnAdImpressionRecorded(); }, "Banner view recorded an impression.",
         L::Info},
        {[&] { banner.events.OnAdClicked(); }, "Banner view was clicked.", L::Info},
        {[&] { banner.events.OnAdFullScreenContentOpened(); },
         "Banner view full screen content opened.", L::Info},
        {[&] { banner.events.OnAdFullScreenContentClosed(); },
         "Banner view full screen content closed.", L::Info},
        {[&] { banner.OnBannerAdLoadFailed(error); },
         "Banner view failed to load an ad with error : Code: 1, Message: bad", L::Error},
        {[&] { inter->Paid(9, "USD"); }, "Interstitial ad impression earned 0.000009 USD.",
         L::Info},
        {[&] { inter->Impression(); }, "Interstitial ad recorded an impression.", L::Info},
        {[&] { inter->Click(); }, "Interstitial ad was clicked.", L::Info},
        {[&] { inter->Open(); }, "Interstitial ad full screen content opened.", L::Info},
        {[&] { inter->FailToOpen(error); },
         "Interstitial ad failed to open full screen content with error : Code: 1, Message: bad",
         L::Error},
        {[&] { inter->Close(); }, "Interstitial ad full screen content closed.", L::Info},
        {[&] { rewarded->Paid(11, "JPY"); }, "Rewarded ad impression earned 0.000011 JPY.",
         L::Info},
        {[&] { rewarded->Impression(); }, "Rewarded ad recorded an impression.", L::Info},
        {[&] { rewarded->Click(); }, "Rewarded ad was clicked.", L::Info},
        {[&] { rewarded->Open(); }, "Rewarded ad full screen content opened.", L::Info},
        {[&] { rewarded->FailToOpen(error); },
         "Rewarded ad failed to open full screen content with error : Code: 1, Message: bad",
         L::Error},
    };
    // The rows run in order on the same three ads, so one row's effects carry over to the next. Of
    // the two interstitial requests counted at the end, one is from the dispatched frame and one
    // from the close, so the failure to open asked for none.
    for (const Case& c : cases) {
        lines.clear();
        c.raise();
        // Stops the test here, because front() on an empty vector is undefined. Only the first
        // line is compared, since an event such as a close may log more as it starts the next
        // load.
        ASSERT_FALSE(lines.empty()) << c.line;
        EXPECT_EQ(lines.front().second, c.line);
        EXPECT_EQ(lines.front().first, c.level) << c.line;
    }
    // The interstitial's close loaded the next one.
    EXPECT_EQ(primary->interstitialUnits.size(), 2u);
}

}  // namespace
}  // namespace pipfold::test
