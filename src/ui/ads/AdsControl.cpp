/*
 * Loads and shows banner, interstitial and rewarded ads from two ad networks through one
 * controller that survives scene changes. Awake claims the shared instance, and Start initializes
 * both networks, whose completion callbacks request ads. Primary callbacks that touch the
 * controller hold a Ref and test it; secondary ones come through SecondaryRelay, which looks up
 * the instance. The outcome of a rewarded ad from either network ends in ReportReward, which calls
 * onRewardOutcome once and clears it. ShowInterstital chooses a network by currentAdsType and
 * obeys the remove-ads flag kept in PlayerPrefs.
 */
#include "ui/ads/AdsControl.h"

#include <cstdio>

#include <string>
#include <utility>

#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/Object.h"
#include "base/engine/PlayerPrefs.h"
#include "base/engine/Ref.h"
#include "base/platform/Services.h"
#include "base/platform/ads/AdNetworks.h"

namespace pipfold {
namespace {

using engine::Log;
using platform::AdNetworks;

// The network's figure is in millionths of the currency, and an impression
// earns it whether the player watched to the end or skipped.
void Paid(const char* what, const platform::AdValue& v) {
    char amount[32];
    // Six decimals show every millionth, and the spare zeros are trimmed below: 12500 prints as
    // 0.012500 and is logged as 0.0125.
    std::snprintf(amount, sizeof amount, "%.6f", static_cast<double>(v.value) / 1e6);
    std::string text = amount;
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    // Trimming stops at the decimal point, so zeros to its left are kept: 10000000 prints as
    // 10.000000, loses its six decimals, then loses the bare point here and is logged as 10.
    if (!text.empty() && text.back() == '.') text.pop_back();
    Log::Info(std::string(what) + " impression earned " + text + " " + v.currencyCode + ".");
}

// The second network keeps the listeners it is given for as long as it likes;
// a controller can go with its engine before the network answers. It hears
// this relay instead, which lives as long as the process and hands each event
// to the controller alive at the time, if any.
class SecondaryRelay final : public platform::SecondaryInitListener,
                             public platform::SecondaryLoadListener,
                             public platform::SecondaryShowListener {
  public:
    void OnInitializationComplete() override {
        if (AdsControl* a = AdsControl::instance) a->OnInitializationComplete();
    }
    void OnInitializationFailed(platform::SecondaryInitError error,
                                const std::string& message) override {
        if (AdsControl* a = AdsControl::instance) a->OnInitializationFailed(error, message);
    }
    void OnUnitLoaded(const std::string& unitId) override {
        if (AdsControl* a = AdsControl::instance) a->OnUnitLoaded(unitId);
    }
    void OnUnitFailedToLoad(const std::string& unitId, platform::SecondaryLoadError error,
                            const std::string& message) override {
        if (AdsControl* a = AdsControl::instance) a->OnUnitFailedToLoad(unitId, error, message);
    }
    void OnShowFailure(const std::string& unitId, platform::SecondaryShowError error,
                       const std::string& message) override {
        if (AdsControl* a = AdsControl::instance) a->OnShowFailure(unitId, error, message);
    }
    void OnShowStart(const std::string& unitId) override {
        if (AdsControl* a = AdsControl::instance) a->OnShowStart(unitId);
    }
    void OnShowClick(const std::string& unitId) override {
        if (AdsControl* a = AdsControl::instance) a->OnShowClick(unitId);
    }
    void OnShowComplete(const std::string& unitId, platform::ShowCompletionState state) override {
        if (AdsControl* a = AdsControl::instance) a->OnShowComplete(unitId, state);
    }
};

SecondaryRelay& Relay() {
    static SecondaryRelay relay;
    return relay;
}

}  // namespace

AdsControl* AdsControl::instance = nullptr;

// Keeps the first controller and turns later ones away. Destroy may not take effect before Start
// runs, so duplicate_ tells Start to do nothing and a second controller does not initialize the
// networks again.
void AdsControl::Awake() {
    if (instance && instance != this) {
        duplicate_ = true;
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
}

void AdsControl::OnDestroy() {
    // The test keeps a duplicate, when it is destroyed, from clearing the first controller's
    // instance.
    if (instance == this) instance = nullptr;
}

void AdsControl::Start() {
    if (duplicate_) return;
    platform::PrimaryAdNetwork& primary = AdNetworks::Primary();
    primary.SetiOSAppPauseOnBackground(true);
    // The Ref tests false once the controller is gone, where a captured plain pointer would dangle
    // if the network answered late.
    engine::Ref<AdsControl> self(this);
    primary.Initialize([self] {
        if (self) self->OnPrimaryInitialized();
    });
    const bool apple = platform::Services::Device().platformName == kApplePhonePlatform;
    // The unit ids must be set before InitializeSecondaryAds, because OnInitializationComplete
    // loads with them.
    adSecondaryUnitId = apple ? iOSSecondaryAdUnitId : androidSecondaryAdUnitId;
    adSecondaryRWUnitId = androidSecondaryRWAdUnitId;
    InitializeSecondaryAds();
    RemoveAds();
}

void AdsControl::OnPrimaryInitialized() {
    Log::Info("Initialization complete.");
    engine::Ref<AdsControl> self(this);
    // Loading is moved to the main thread. The function may run after the controller has gone,
    // hence the second Ref and test. The remove-ads flag holds back the banner and the
    // interstitial, but not the rewarded ad.
    AdNetworks::Primary().RunOnMainThread([self] {
        if (!self) return;
        if (!IsRemoveAds()) {
            self->LoadBannerAd();
            self->LoadInterstitialAd();
        }
        self->LoadRewardAd();
    });
}

// ---- banner ----------------------------------------------------------------

void AdsControl::LoadBannerAd() {
    // An existing view is used again for the next load, with the listeners it already has.
    if (!bannerView) CreateBannerView();
    Log::Info("Loading banner ad.");
    bannerView->LoadAd();
}

// Replaces any banner held, since the controller keeps one at a time. The listeners are attached
// here, before LoadBannerAd asks for an ad, so the result of the first load is heard.
void AdsControl::CreateBannerView() {
    Log::Info("Creating banner view.");
    if (bannerView) DestroyBannerAd();
    bannerView =
        AdNetworks::Primary().CreateBanner(Android_Banner_Key, platform::AdPosition::Bottom);
    ListenToBanner();
    Log::Info("Banner view created.");
}

void AdsControl::ListenToBanner() {
    engine::Ref<AdsControl> self(this);
    platform::BannerView& b = *bannerView;
    b.OnBannerAdLoaded = [self] {
        // The view is tested as well as the controller, because DestroyBannerAd may have dropped
        // it while the load was under way.
        if (!self || !self->bannerView) return;
        Log::Info("Banner view loaded an ad with response : " +
                  self->bannerView->GetResponseInfo());
        // A loaded banner waits hidden until someone shows it.
        self->bannerView->Hide();
    };
    b.OnBannerAdLoadFailed = [](const platform::AdError& e) {
        Log::Error("Banner view failed to load an ad with error : " + e.ToString());
    };
    b.events.OnAdPaid = [](const platform::AdValue& v) { Paid("Banner view", v); };
    b.events.OnAdImpressionRecorded = [] { Log::Info("Banner view recorded an impression."); };
    b.events.OnAdClicked = [] { Log::Info("Banner view was clicked."); };
    b.events.OnAdFullScreenContentOpened = [] {
        Log::Info("Banner view full screen content opened.");
    };
    b.events.OnAdFullScreenContentClosed = [] {
        Log::Info("Banner view full screen content closed.");
    };
}

void AdsControl::ShowBannerAd() {
    if (!bannerView) return;
    Log::Info("Showing banner view.");
    bannerView->Show();
}

void AdsControl::HideBannerAd() {
    if (!bannerView) return;
    Log::Info("Hiding banner view.");
    bannerView->Hide();
}

// Destroys the network's banner and drops the handle, after which ShowBannerAd and HideBannerAd do
// nothing until a new view is created.
void AdsControl::DestroyBannerAd() {
    if (!bannerView) return;
    Log::Info("Destroying banner view.");
    bannerView->Destroy();
    bannerView.reset();
}

// ---- interstitial ----------------------------------------------------------

void AdsControl::LoadInterstitialAd() {
    // The held ad goes first. Until a new one is stored, interstitialAd is null and
    // ShowInterstitialAd only logs that it is not ready.
    if (interstitialAd) DestroyInterstitialAd();
    Log::Info("Loading interstitial ad.");
    engine::Ref<AdsControl> self(this);
    AdNetworks::Primary().LoadInterstitial(
        Android_Interestital_Key, [self](std::shared_ptr<platform::InterstitialAd> ad,
                                         const std::optional<platform::AdError>& error) {
            if (!self) return;
            // A reported error and a missing ad both return before interstitialAd is touched; a
            // result is stored only when it has an ad and no error.
            if (error) {
                Log::Error("Interstitial ad failed to load an ad with error : " +
                           error->ToString());
                return;
            }
            if (!ad) {
                Log::Error(
                    "Unexpected error: Interstitial load event fired with null ad and null "
                    "error.");
                return;
            }
            Log::Info("Interstitial ad loaded with response : " + ad->GetResponseInfo());
            self->interstitialAd = std::move(ad);
            // Must follow the move, because ListenToInterstitial attaches to the ad held in the
            // member.
            self->ListenToInterstitial();
        });
}

void AdsControl::ListenToInterstitial() {
    engine::Ref<AdsControl> self(this);
    platform::AdEvents& e = interstitialAd->events;
    e.OnAdPaid = [](const platform::AdValue& v) { Paid("Interstitial ad", v); };
    e.OnAdImpressionRecorded = [] { Log::Info("Interstitial ad recorded an impression."); };
    e.OnAdClicked = [] { Log::Info("Interstitial ad was clicked."); };
    e.OnAdFullScreenContentOpened = [] {
        Log::Info("Interstitial ad full screen content opened.");
    };
    // Closing an ad starts the load of its successor, and that load also destroys the closed ad.
    e.OnAdFullScreenContentClosed = [self] {
        Log::Info("Interstitial ad full screen content closed.");
        if (self) self->LoadInterstitialAd();
    };
    e.OnAdFullScreenContentFailed = [](const platform::AdError& err) {
        Log::Error("Interstitial ad failed to open full screen content with error : " +
                   err.ToString());
    };
}

// Does not look at the remove-ads flag; ShowInterstital tests it before calling this.
void AdsControl::ShowInterstitialAd() {
    if (interstitialAd && interstitialAd->CanShowAd()) {
        Log::Info("Showing interstitial ad.");
        interstitialAd->Show();
    } else {
        Log::Error("Interstitial ad is not ready yet.");
    }
}

void AdsControl::DestroyInterstitialAd() {
    if (!interstitialAd) return;
    Log::Info("Destroying interstitial ad.");
    interstitialAd->Destroy();
    interstitialAd.reset();
}

// ---- rewarded --------------------------------------------------------------

void AdsControl::LoadRewardAd() {
    // As with the interstitial, the held ad goes first, so IsRewardedVideoAvailable is false until
    // a new one is stored.
    if (rewardedAd) DestroyRewardAd();
    Log::Info("Loading rewarded ad.");
    engine::Ref<AdsControl> self(this);
    AdNetworks::Primary().LoadRewarded(
        Android_RW_Key, [self](std::shared_ptr<platform::RewardedAd> ad,
                               const std::optional<platform::AdError>& error) {
            if (!self) return;
            if (error) {
                Log::Error("Rewarded ad failed to load an ad with error : " + error->ToString());
                return;
            }
            if (!ad) {
                Log::Error(
                    "Unexpected error: Rewarded load event fired with null ad and null error.");
                return;
            }
            Log::Info("Rewarded ad loaded with response : " + ad->GetResponseInfo());
            self->rewardedAd = std::move(ad);
            self->ListenToRewarded();
        });
}

void AdsControl::ListenToRewarded() {
    engine::Ref<AdsControl> self(this);
    platform::AdEvents& e = rewardedAd->events;
    e.OnAdPaid = [](const platform::AdValue& v) { Paid("Rewarded ad", v); };
    e.OnAdImpressionRecorded = [] { Log::Info("Rewarded ad recorded an impression."); };
    e.OnAdClicked = [] { Log::Info("Rewarded ad was clicked."); };
    e.OnAdFullScreenContentOpened = [] { Log::Info("Rewarded ad full screen content opened."); };
    // The outcome is settled when the ad closes, not when the reward arrives. If the reward
    // callback ran while the ad was open, the report is Earned; if it did not, the report is
    // Skipped.
    e.OnAdFullScreenContentClosed = [self] {
        Log::Info("Rewarded ad full screen content closed.");
        if (!self) return;
        // Copied to a local and cleared before the next load and the report, so one reward counts
        // for one showing.
        const bool earned = self->rewardEarned_;
        self->rewardEarned_ = false;
        // The next ad loads first: whoever hears the outcome may ask for it.
        self->LoadRewardAd();
        self->ReportReward(earned ? RewardOutcome::Earned : RewardOutcome::Skipped);
    };
    // A showing that fails to open ends here with Failed, so whoever set onRewardOutcome still
    // gets an answer.
    e.OnAdFullScreenContentFailed = [self](const platform::AdError& err) {
        Log::Error("Rewarded ad failed to open full screen content with error : " + err.ToString());
        if (self) self->ReportReward(RewardOutcome::Failed);
    };
}

// Two signals can follow a showing: onReward runs when the network grants the reward, and
// onRewardOutcome runs when the ad closes or fails to open. With no ad ready, onReward is not
// called and Failed is reported at once.
void AdsControl::ShowRewardAd(std::function<void(const platform::AdReward&)> onReward) {
    if (rewardedAd && rewardedAd->CanShowAd()) {
        Log::Info("Showing rewarded ad.");
        // Each showing starts from false, so a reward left over from an earlier ad cannot make
        // this one Earned.
        rewardEarned_ = false;
        engine::Ref<AdsControl> self(this);
        rewardedAd->Show([self, onReward = std::move(onReward)](const platform::AdReward& r) {
            // Only the flag needs the controller. The closure owns onReward, so that is called
            // even if the controller has gone.
            if (self) self->rewardEarned_ = true;
            if (onReward) onReward(r);
        });
    } else {
        Log::Error("Rewarded ad is not ready yet.");
        ReportReward(RewardOutcome::Failed);
    }
}

void AdsControl::DestroyRewardAd() {
    if (!rewardedAd) return;
    Log::Info("Destroying rewarded ad.");
    rewardedAd->Destroy();
    rewardedAd.reset();
}

bool AdsControl::IsRewardedVideoAvailable() const {
    return rewardedAd && rewardedAd->CanShowAd();
}

// Takes the handler out and clears the member before calling it. The handler therefore runs at
// most once, and it may set onRewardOutcome for the next ad without that being wiped afterwards.
// The explicit nullptr is needed because a moved-from std::function has unspecified content. With
// no handler set, the outcome is dropped.
void AdsControl::ReportReward(RewardOutcome outcome) {
    auto report = std::move(onRewardOutcome);
    onRewardOutcome = nullptr;
    if (report) report(outcome);
}

// ---- second network --------------------------------------------------------

void AdsControl::InitializeSecondaryAds() {
    secondaryGameId = androidSecondaryGameId;
    platform::SecondaryAdNetwork& n = AdNetworks::Secondary();
    // A network that is unsupported or already initialized is left alone. The relay is passed
    // instead of this, so the pointer stays valid after the controller is destroyed.
    if (n.IsSupported() && !n.IsInitialized()) n.Initialize(secondaryGameId, testMode, &Relay());
}

void AdsControl::LoadSecondaryAd() {
    Log::Info("Loading Ad: " + adSecondaryUnitId);
    AdNetworks::Secondary().Load(adSecondaryUnitId, &Relay());
}

void AdsControl::LoadSecondaryRWAd() {
    Log::Info("Loading Ad: " + adSecondaryRWUnitId);
    AdNetworks::Secondary().Load(adSecondaryRWUnitId, &Relay());
}

void AdsControl::ShowSecondaryAd() {
    Log::Info("Showing Ad: " + adSecondaryUnitId);
    AdNetworks::Secondary().Show(adSecondaryUnitId, &Relay());
}

void AdsControl::ShowSecondaryRWAd() {
    // A shown unit is used up until it loads again.
    secondaryRWLoaded_ = false;
    AdNetworks::Secondary().Show(adSecondaryRWUnitId, &Relay());
}

// onComplete hears only of an ad watched to completion; a skipped or failed one is reported
// through onRewardOutcome alone. It stays set after it has run, until another call replaces it.
void AdsControl::PlaySecondaryVideoAd(
    std::function<void(const std::string&, platform::ShowCompletionState)> onComplete) {
    ShowSecondaryRWAd();
    OnRewardAdsComplete = std::move(onComplete);
}

// Both units are requested from here because the network is ready only once this has been called.
void AdsControl::OnInitializationComplete() {
    Log::Info("Secondary ads initialization complete.");
    LoadSecondaryAd();
    LoadSecondaryRWAd();
}

void AdsControl::OnInitializationFailed(platform::SecondaryInitError error,
                                        const std::string& message) {
    Log::Info(std::string("Secondary ads initialization failed: ") + platform::ToString(error) +
              " - " + message);
}

void AdsControl::OnUnitLoaded(const std::string& unitId) {
    Log::Info("Ad Loaded: " + unitId);
    // Loaded state is kept for the rewarded unit only; other units are just logged.
    if (unitId == adSecondaryRWUnitId) secondaryRWLoaded_ = true;
}

void AdsControl::OnUnitFailedToLoad(const std::string& unitId, platform::SecondaryLoadError error,
                                    const std::string& message) {
    Log::Info("Error loading Ad Unit: " + unitId + " - " + platform::ToString(error) + " - " +
              message);
}

void AdsControl::OnShowFailure(const std::string& unitId, platform::SecondaryShowError error,
                               const std::string& message) {
    Log::Info("Error showing Ad Unit " + unitId + ": " + platform::ToString(error) + " - " +
              message);
    // The unit is tested so that a failed interstitial does not use up the handler waiting for a
    // rewarded ad.
    if (unitId == adSecondaryRWUnitId) ReportReward(RewardOutcome::Failed);
}

void AdsControl::OnShowStart(const std::string& /*unitId*/) {}

void AdsControl::OnShowClick(const std::string& /*unitId*/) {}

// For the rewarded unit, Completed requests the next ad, then calls OnRewardAdsComplete, then
// reports Earned; other states report Skipped. The other unit has no outcome to report, and
// completing it only requests the next ad.
void AdsControl::OnShowComplete(const std::string& unitId, platform::ShowCompletionState state) {
    const bool completed = state == platform::ShowCompletionState::Completed;
    if (unitId == adSecondaryRWUnitId) {
        if (completed) {
            LoadSecondaryRWAd();
            if (OnRewardAdsComplete) OnRewardAdsComplete(unitId, state);
        }
        ReportReward(completed ? RewardOutcome::Earned : RewardOutcome::Skipped);
    } else if (unitId == adSecondaryUnitId && completed) {
        LoadSecondaryAd();
    }
}

// ---- rules -----------------------------------------------------------------

void AdsControl::ShowInterstital() {
    // The flag is tested here and not in ShowInterstitialAd or ShowSecondaryAd, so a caller that
    // wants it obeyed must come through this method.
    if (IsRemoveAds()) return;
    const bool primaryReady = interstitialAd && interstitialAd->CanShowAd();
    switch (currentAdsType) {
        case ADS_TYPE::MEDIATION:
            // The primary network goes first, and the second one fills in when the primary has no
            // ad ready.
            if (primaryReady) {
                ShowInterstitialAd();
            } else {
                ShowSecondaryAd();
            }
            break;
        case ADS_TYPE::SECONDARY:
            ShowSecondaryAd();
            break;
        case ADS_TYPE::PRIMARY:
            // This type has no fallback: without a ready ad, nothing is shown.
            if (primaryReady) ShowInterstitialAd();
            break;
    }
}

// The banner is taken down here because it may already be on screen. Interstitials need no such
// step, since ShowInterstital reads the flag at each call. Both banner calls do nothing when there
// is no banner.
void AdsControl::RemoveAds() {
    engine::PlayerPrefs::SetInt(kRemoveAdsKey, 1);
    HideBannerAd();
    DestroyBannerAd();
}

// A missing key and a stored value other than 1 both mean that ads have not been removed.
bool AdsControl::IsRemoveAds() {
    return engine::PlayerPrefs::HasKey(kRemoveAdsKey) &&
           engine::PlayerPrefs::GetInt(kRemoveAdsKey) == 1;
}

}  // namespace pipfold
