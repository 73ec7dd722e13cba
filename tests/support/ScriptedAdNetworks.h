/*
 * Stands in for two ad networks whose requests never answer by themselves: a request only stores
 * its callback or listener, and the test calls a helper later to deliver the outcome. On the
 * primary side, loads wait in one queue per ad kind, and the helper that fills one returns the
 * same ad object the callback received, so the test can go on to raise events on it. The secondary
 * side keeps just the latest listener of each kind, and the test names the unit in each load or
 * show event. There are no locks, so calls and helpers belong on one thread.
 */
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/platform/ads/PrimaryAdNetwork.h"
#include "base/platform/ads/SecondaryAdNetwork.h"

namespace pipfold::test {

// The first ad network as a test scripts it: every call is recorded, and the
// test answers loads, runs the dispatcher and raises each event by hand.
class ScriptedPrimaryAds : public platform::PrimaryAdNetwork {
  public:
    // State and event helpers shared by both full-screen kinds. Showing raises no event, so a test
    // follows Show with Open, Close or FailToOpen in the order it wants. The base is a template
    // parameter, which is why its callbacks are reached through this->events.
    template <class Base>
    struct FullScreen : Base {
        bool canShow = true;
        bool destroyed = false;
        int shows = 0;
        std::string response = "scripted response";
        // Destroy wins over the switch: a destroyed ad cannot be shown even while canShow is still
        // true.
        [[nodiscard]] bool CanShowAd() const override { return canShow && !destroyed; }
        void Destroy() override { destroyed = true; }
        [[nodiscard]] std::string GetResponseInfo() const override { return response; }
        void Paid(std::int64_t value, const std::string& currency) {
            if (this->events.OnAdPaid) this->events.OnAdPaid({value, currency});
        }
        void Impression() { Run(this->events.OnAdImpressionRecorded); }
        void Click() { Run(this->events.OnAdClicked); }
        void Open() { Run(this->events.OnAdFullScreenContentOpened); }
        void Close() { Run(this->events.OnAdFullScreenContentClosed); }
        void FailToOpen(const platform::AdError& e) {
            if (this->events.OnAdFullScreenContentFailed)
                this->events.OnAdFullScreenContentFailed(e);
        }
        // An event nobody subscribed to is skipped, because calling an empty std::function throws.
        static void Run(const std::function<void()>& f) {
            if (f) f();
        }
    };
    struct Interstitial : FullScreen<platform::InterstitialAd> {
        void Show() override { ++shows; }
    };
    struct Rewarded : FullScreen<platform::RewardedAd> {
        std::function<void(const platform::AdReward&)> onReward;
        void Show(std::function<void(const platform::AdReward&)> reward) override {
            ++shows;
            // Kept rather than run, so a test can close the ad with or without a reward. A second
            // Show replaces the callback, and Reward may be raised more than once since it does
            // not clear it.
            onReward = std::move(reward);
        }
        void Reward() {
            if (onReward) onReward({"coins", 1});
        }
    };
    // LoadAd only counts; the test calls Loaded to report success. Destroy leaves visible as it
    // was, so check both flags.
    struct Banner : platform::BannerView {
        std::string unitId;
        int loads = 0;
        bool visible = false;
        bool destroyed = false;
        void LoadAd() override { ++loads; }
        void Show() override { visible = true; }
        void Hide() override { visible = false; }
        void Destroy() override { destroyed = true; }
        [[nodiscard]] std::string GetResponseInfo() const override { return "banner response"; }
        // A loaded banner shows by itself, as the real one does.
        void Loaded() {
            visible = true;
            if (OnBannerAdLoaded) OnBannerAdLoaded();
        }
    };

    void SetiOSAppPauseOnBackground(bool pause) override { pauseOnBackground = pause; }
    void Initialize(std::function<void()> onComplete) override {
        ++initializeCalls;
        onInitialized = std::move(onComplete);
    }
    void RunOnMainThread(std::function<void()> work) override {
        dispatched.push_back(std::move(work));
    }
    [[nodiscard]] std::shared_ptr<platform::BannerView> CreateBanner(
        const std::string& unitId, platform::AdPosition /*position*/) override {
        auto b = std::make_shared<Banner>();
        b->unitId = unitId;
        // The list shares ownership, so a test can still inspect a banner after the code that
        // asked for it has let go.
        banners.push_back(b);
        return b;
    }
    void LoadInterstitial(const std::string& unitId, InterstitialLoaded done) override {
        // The unit list is a history that keeps its entries when a load is answered; the queue
        // beside it holds only the loads still waiting.
        interstitialUnits.push_back(unitId);
        interstitialLoads.push_back(std::move(done));
    }
    void LoadRewarded(const std::string& unitId, RewardedLoaded done) override {
        rewardedUnits.push_back(unitId);
        rewardedLoads.push_back(std::move(done));
    }

    // The network says it is ready; then the dispatcher's work runs, as on a later frame.
    void FinishInitialising() {
        if (onInitialized) onInitialized();
    }
    void RunDispatched() {
        // The batch is taken out first, so work that queues more work does not grow the vector
        // being walked. The new work waits for the next RunDispatched.
        auto work = std::move(dispatched);
        dispatched.clear();
        for (auto& w : work) w();
    }
    // Answers the oldest waiting load of a kind: an ad, an error, or neither.
    std::shared_ptr<Rewarded> FillRewarded() { return Answer<Rewarded>(rewardedLoads, true, {}); }
    void FailRewarded(const platform::AdError& e) { Answer<Rewarded>(rewardedLoads, false, e); }
    void AnswerRewardedWithNothing() { Answer<Rewarded>(rewardedLoads, false, std::nullopt); }
    std::shared_ptr<Interstitial> FillInterstitial() {
        return Answer<Interstitial>(interstitialLoads, true, {});
    }
    void FailInterstitial(const platform::AdError& e) {
        Answer<Interstitial>(interstitialLoads, false, e);
    }

    bool pauseOnBackground = false;
    int initializeCalls = 0;
    std::function<void()> onInitialized;
    std::vector<std::function<void()>> dispatched;
    std::vector<std::shared_ptr<Banner>> banners;
    std::vector<std::string> interstitialUnits;
    std::vector<std::string> rewardedUnits;
    std::deque<InterstitialLoaded> interstitialLoads;
    std::deque<RewardedLoaded> rewardedLoads;

  private:
    // With no load waiting, no callback runs and the result is null. A null result also follows a
    // failure or an empty answer, so only a fill gives the test an ad.
    template <class Ad, class Done>
    std::shared_ptr<Ad> Answer(std::deque<Done>& queue, bool fill,
                               const std::optional<platform::AdError>& error) {
        if (queue.empty()) return nullptr;
        // Removed from the queue before it is called: a callback that loads again at once adds a
        // new entry behind the others and cannot be answered twice.
        Done done = std::move(queue.front());
        queue.pop_front();
        auto ad = fill ? std::make_shared<Ad>() : nullptr;
        done(ad, error);
        return ad;
    }
};

// The second ad network as a test scripts it.
class ScriptedSecondaryAds : public platform::SecondaryAdNetwork {
  public:
    [[nodiscard]] bool IsSupported() const override { return supported; }
    [[nodiscard]] bool IsInitialized() const override { return initialized; }
    void Initialize(const std::string& id, bool test,
                    platform::SecondaryInitListener* listener) override {
        ++initializeCalls;
        gameId = id;
        testMode = test;
        // Borrowed, not owned: the listener must outlive the helpers that call it.
        initListener = listener;
    }
    void Load(const std::string& unitId, platform::SecondaryLoadListener* listener) override {
        loads.push_back(unitId);
        loadListener = listener;
    }
    void Show(const std::string& unitId, platform::SecondaryShowListener* listener) override {
        shows.push_back(unitId);
        showListener = listener;
    }

    void FinishInitialising() {
        // Set before the callback, so a listener that asks IsInitialized from inside it gets true.
        initialized = true;
        initListener->OnInitializationComplete();
    }
    void FailInitialising() {
        initListener->OnInitializationFailed(platform::SecondaryInitError::InternalError, "boom");
    }
    void Loaded(const std::string& unit) { loadListener->OnUnitLoaded(unit); }
    void FailLoad(const std::string& unit) {
        loadListener->OnUnitFailedToLoad(unit, platform::SecondaryLoadError::NoFill, "none");
    }
    // Reports the start and then the end, as one finished show. Like the other event helpers, it
    // needs the matching request first, since the listener is null until then.
    void Complete(const std::string& unit, platform::ShowCompletionState state) {
        showListener->OnShowStart(unit);
        showListener->OnShowComplete(unit, state);
    }
    void FailShow(const std::string& unit) {
        showListener->OnShowFailure(unit, platform::SecondaryShowError::NotReady, "not ready");
    }

    bool supported = true;
    bool initialized = false;
    int initializeCalls = 0;
    std::string gameId;
    bool testMode = false;
    platform::SecondaryInitListener* initListener = nullptr;
    platform::SecondaryLoadListener* loadListener = nullptr;
    platform::SecondaryShowListener* showListener = nullptr;
    std::vector<std::string> loads;
    std::vector<std::string> shows;
};

}  // namespace pipfold::test
