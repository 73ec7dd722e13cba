#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/engine/GameObject.h"
#include "base/engine/ui/RectTransform.h"
#include "base/platform/ads/AdOverlay.h"
#include "base/platform/ads/SimulatedPrimaryAds.h"
#include "base/platform/ads/SimulatedSecondaryAds.h"
#include "support/Harness.h"

namespace pipfold::test {
namespace {

using platform::AdError;
using platform::ShowCompletionState;

// The waits in the tests follow from these numbers: 0.6 s gets past the half-second load delay,
// and 2.1 s gets past the two-second ad. The unit "rw" is listed as rewarded, which decides the
// kind of ad the second network shows for it.
platform::SimulatedAdSettings Settings(double fill, bool fail = false) {
    platform::SimulatedAdSettings s;
    s.fillRate = fill;
    s.latencySeconds = 0.5f;
    s.failLoads = fail;
    s.adSeconds = 2;
    s.rewardedUnits = {"rw"};
    return s;
}

// Taps the centre of an object of the overlay.
void Tap(Harness& h, const char* path) {
    engine::GameObject* go = h.Find(path);
    // A failed assertion leaves only this helper, not the test that called it, so the test goes on
    // without the tap.
    ASSERT_NE(go, nullptr) << path;
    engine::Vector2 c = go->GetComponent<engine::RectTransform>()->CanvasRect().center();
    h.TapScreen(c.x, c.y);
}

TEST(SimulatedPrimaryAds, LoadsAnswerAfterTheDelayFilledInTheConfiguredShare) {
    struct Case {
        double fill;
        bool fail;
        std::vector<std::string> answers;  // "ad" or the error message, load by load
    };
    // The share is met by a fixed pattern and not by chance: at 0.5 the first load stays empty,
    // the second is filled, and so on. The failure switch wins over the fill rate, so the last
    // case fails even at a rate of 1.
    const std::vector<Case> cases = {
        {1, false, {"ad", "ad", "ad", "ad"}},
        {0.5, false, {"No fill.", "ad", "No fill.", "ad"}},
        {0, false, {"No fill.", "No fill.", "No fill.", "No fill."}},
        {1,
         true,
         {"Simulated failure.", "Simulated failure.", "Simulated failure.", "Simulated failure."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fill) + (c.fail ? " failing" : ""));
        // A new harness and network for each case, so the pattern starts again from its first
        // load.
        Harness h;
        platform::SimulatedPrimaryAds ads(Settings(c.fill, c.fail));
        std::vector<std::string> answers;
        for (size_t i = 0; i < c.answers.size(); ++i) {
            ads.LoadRewarded("rw", [&](std::shared_ptr<platform::RewardedAd> ad,
                                       const std::optional<AdError>& e) {
                // Falls back to "nothing" when a callback brings neither an ad nor an error, so
                // that such an answer shows up in the comparison.
                answers.push_back(ad ? "ad" : e ? e->message : "nothing");
            });
        }
        // All loads start together and are due at 0.5 s. At 0.4 s none may have answered; the next
        // 0.2 s bring the time to 0.6 s, and the answers must come in the order of the loads.
        h.StepSeconds(0.4);
        EXPECT_TRUE(answers.empty());
        h.StepSeconds(0.2);
        EXPECT_EQ(answers, c.answers);
    }
}

TEST(SimulatedPrimaryAds, ARewardedAdPaysOnlyWhenWatchedToTheEnd) {
    for (bool watch : {true, false}) {
        SCOPED_TRACE(watch);
        Harness h;
        platform::SimulatedPrimaryAds ads(Settings(1));
        std::shared_ptr<platform::RewardedAd> ad;
        ads.LoadRewarded("rw", [&](auto loaded, const auto&) { ad = loaded; });
        h.StepSeconds(0.6);
        ASSERT_TRUE(ad);
        ASSERT_TRUE(ad->CanShowAd());
        int rewards = 0;
        std::vector<std::string> events;
        ad->events.OnAdFullScreenContentOpened = [&] { events.emplace_back("opened"); };
        ad->events.OnAdFullScreenContentClosed = [&] { events.emplace_back("closed"); };
        ad->events.OnAdClicked = [&] { events.emplace_back("clicked"); };
        ad->events.OnAdPaid = [&](const platform::AdValue& v) {
            events.push_back("paid " + v.currencyCode);
        };
        // Showing uses the ad up at once, before a frame has passed, so CanShowAd is already false
        // on the next line.
        ad->Show([&](const platform::AdReward&) { ++rewards; });
        EXPECT_FALSE(ad->CanShowAd()) << "an ad shows once";
        h.Step();
        ASSERT_NE(h.Find("RewardedAd"), nullptr);
        // The overlay takes the screen: the skip button is there from the start.
        EXPECT_TRUE(h.Find("RewardedAd/Close")->activeSelf());
        // The tap on the picture counts as a click and leaves the ad open, in both rounds of the
        // loop.
        Tap(h, "RewardedAd/Picture");
        if (watch) h.StepSeconds(2.1);
        // The reward is due when the two seconds are over, not when the ad is closed. The same
        // check after closing makes sure that closing neither adds a reward nor pays a second one.
        EXPECT_EQ(rewards, watch ? 1 : 0);
        Tap(h, "RewardedAd/Close");
        h.Step();
        EXPECT_EQ(h.Find("RewardedAd"), nullptr);
        EXPECT_EQ(rewards, watch ? 1 : 0);
        // Both rounds give the same events, so skipping can be told from watching only by the
        // reward. Payment is reported on showing, before the click.
        EXPECT_EQ(events, (std::vector<std::string>{"opened", "paid USD", "clicked", "closed"}));
    }
}

TEST(SimulatedPrimaryAds, AnInterstitialClosesOnlyAfterItsCountdown) {
    Harness h;
    platform::SimulatedPrimaryAds ads(Settings(1));
    std::shared_ptr<platform::InterstitialAd> ad;
    ads.LoadInterstitial("in", [&](auto loaded, const auto&) { ad = loaded; });
    h.StepSeconds(0.6);
    ASSERT_TRUE(ad);
    bool closed = false;
    ad->events.OnAdFullScreenContentClosed = [&] { closed = true; };
    ad->Show();
    h.Step();
    // Unlike the rewarded ad, which can be skipped from the start, this one offers its close
    // button only after the two seconds.
    EXPECT_FALSE(h.Find("InterstitialAd/Close")->activeSelf());
    h.StepSeconds(2.1);
    ASSERT_TRUE(h.Find("InterstitialAd/Close")->activeSelf());
    Tap(h, "InterstitialAd/Close");
    EXPECT_TRUE(closed);
}

TEST(SimulatedPrimaryAds, TheBannerShowsAtTheBottomOnceLoaded) {
    Harness h;
    platform::SimulatedPrimaryAds ads(Settings(1));
    auto banner = ads.CreateBanner("b", platform::AdPosition::Bottom);
    bool loaded = false;
    banner->OnBannerAdLoaded = [&] { loaded = true; };
    // Show comes before the load on purpose. The banner remembers that it is wanted and appears
    // once loaded, with no second call to Show.
    banner->Show();
    h.Step();
    EXPECT_FALSE(h.Find("BannerAd")->activeSelf()) << "nothing to show before a load";
    banner->LoadAd();
    h.StepSeconds(0.6);
    ASSERT_TRUE(loaded);
    engine::GameObject* strip = h.Find("BannerAd/Strip");
    EXPECT_TRUE(strip->activeInHierarchy());
    // The strip's rectangle starts at zero, which is the bottom edge of the canvas.
    EXPECT_FLOAT_EQ(strip->GetComponent<engine::RectTransform>()->CanvasRect().y, 0);
    banner->Hide();
    EXPECT_FALSE(strip->activeInHierarchy());
    banner->Destroy();
    // Hiding takes effect at once, but the destroyed object is looked for only after a frame has
    // passed.
    h.Step();
    EXPECT_EQ(h.Find("BannerAd"), nullptr);
}

// Records what the second network tells its listener.
struct Recorder : platform::SecondaryInitListener,
                  platform::SecondaryLoadListener,
                  platform::SecondaryShowListener {
    // One list serves all three listener roles, so the order between initialisation, loading and
    // showing can be compared too.
    std::vector<std::string> heard;
    void OnInitializationComplete() override { heard.emplace_back("init"); }
    void OnInitializationFailed(platform::SecondaryInitError e, const std::string&) override {
        heard.push_back(std::string("init failed ") + platform::ToString(e));
    }
    void OnUnitLoaded(const std::string& u) override { heard.push_back("loaded " + u); }
    void OnUnitFailedToLoad(const std::string& u, platform::SecondaryLoadError e,
                            const std::string&) override {
        heard.push_back("load failed " + u + " " + platform::ToString(e));
    }
    void OnShowFailure(const std::string& u, platform::SecondaryShowError e,
                       const std::string&) override {
        heard.push_back("show failed " + u + " " + platform::ToString(e));
    }
    void OnShowStart(const std::string& u) override { heard.push_back("start " + u); }
    void OnShowClick(const std::string& u) override { heard.push_back("click " + u); }
    void OnShowComplete(const std::string& u, ShowCompletionState s) override {
        heard.push_back("complete " + u + " " + platform::ToString(s));
    }
};

TEST(SimulatedSecondaryAds, AUnitLoadsShowsOnceAndReportsHowItEnded) {
    for (bool watch : {true, false}) {
        SCOPED_TRACE(watch);
        Harness h;
        platform::SimulatedSecondaryAds ads(Settings(1));
        Recorder r;
        // Loading before Initialize is refused with INITIALIZE_FAILED, and the refusal is not
        // remembered as a load to carry out later.
        ads.Load("rw", &r);
        h.Step();
        ads.Initialize("g", true, &r);
        h.StepSeconds(0.6);
        EXPECT_TRUE(ads.IsInitialized());
        EXPECT_TRUE(ads.testMode());
        ads.Load("rw", &r);
        // The load started on the line before still needs half a second, so this Show answers
        // NOT_READY. It does not disturb the load, which completes during the step that follows.
        ads.Show("rw", &r);
        h.StepSeconds(0.6);
        ads.Show("rw", &r);
        ASSERT_NE(h.Find("RewardedAd"), nullptr);
        Tap(h, "RewardedAd/Picture");
        if (watch) h.StepSeconds(2.1);
        Tap(h, "RewardedAd/Close");
        // The loaded ad was used up by the Show before, so another one fails until the unit is
        // loaded again.
        ads.Show("rw", &r);
        // The second network reports an ad closed early as SKIPPED and one watched for the full
        // two seconds as COMPLETED. It is this state, and not a separate reward call, that tells
        // them apart.
        const char* end = watch ? "complete rw COMPLETED" : "complete rw SKIPPED";
        EXPECT_EQ(r.heard,
                  (std::vector<std::string>{"load failed rw INITIALIZE_FAILED", "init",
                                            "show failed rw NOT_READY", "loaded rw", "start rw",
                                            "click rw", end, "show failed rw NOT_READY"}));
    }
}

TEST(SimulatedSecondaryAds, TheFailureSwitchFailsTheStart) {
    Harness h;
    // The switch that makes loads fail on the first network makes the start itself fail here,
    // after the same delay. The fill rate of 1 has no say in it.
    platform::SimulatedSecondaryAds ads(Settings(1, true));
    Recorder r;
    ads.Initialize("g", false, &r);
    h.StepSeconds(0.6);
    EXPECT_FALSE(ads.IsInitialized());
    EXPECT_EQ(r.heard, std::vector<std::string>{"init failed INTERNAL_ERROR"});
}

}  // namespace
}  // namespace pipfold::test
