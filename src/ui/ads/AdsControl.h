#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/engine/Component.h"
#include "base/platform/ads/PrimaryAdNetwork.h"
#include "base/platform/ads/SecondaryAdNetwork.h"

namespace pipfold {

// Which network serves full-screen requests.
enum class ADS_TYPE { PRIMARY = 0, SECONDARY = 1, MEDIATION = 2 };

// The ad controller: banners, interstitials and rewarded ads of the two
// networks, and the ad-removal flag. Survives scene loads; a second one
// removes itself.
class AdsControl : public engine::Component,
                   public platform::SecondaryInitListener,
                   public platform::SecondaryLoadListener,
                   public platform::SecondaryShowListener {
  public:
    static AdsControl* instance;
    [[nodiscard]] static AdsControl* Instance() { return instance; }

    // First network.
    std::string Android_AppID;
    std::string IOS_AppID;
    std::string Android_Banner_Key;
    std::string IOS_Banner_Key;
    std::string Android_Interestital_Key;
    std::string IOS_Interestital_Key;
    std::string Android_RW_Key;
    std::string IOS_RW_Key;
    // Second network.
    std::string androidSecondaryGameId;
    std::string iOSSecondaryGameId;
    std::string androidSecondaryAdUnitId;
    std::string iOSSecondaryAdUnitId;
    std::string androidSecondaryRWAdUnitId;
    std::string iOSSecondaryRWAdUnitId;
    // Chosen at start.
    std::string secondaryGameId;
    std::string adSecondaryUnitId;
    std::string adSecondaryRWUnitId;

    bool testMode = false;
    ADS_TYPE currentAdsType = ADS_TYPE::MEDIATION;

    std::shared_ptr<platform::BannerView> bannerView;
    std::shared_ptr<platform::InterstitialAd> interstitialAd;
    std::shared_ptr<platform::RewardedAd> rewardedAd;
    // Kept for ad kinds the game does not use.
    std::shared_ptr<void> appOpenAd;
    std::shared_ptr<void> rewardedInterstitialAd;
    bool isShowingAppOpenAd = false;

    // Runs when the second network's rewarded unit completes.
    std::function<void(const std::string& unitId, platform::ShowCompletionState state)>
        OnRewardAdsComplete = [](const std::string&, platform::ShowCompletionState) {};

    // How the next shown rewarded ad of either network ended, so the offer
    // that showed it can tell the player the truth. Runs once, then clears.
    enum class RewardOutcome { Earned, Skipped, Failed };
    std::function<void(RewardOutcome)> onRewardOutcome;

    void LoadBannerAd();
    void CreateBannerView();
    void ShowBannerAd();
    void HideBannerAd();
    void DestroyBannerAd();
    void LoadInterstitialAd();
    void ShowInterstitialAd();
    void DestroyInterstitialAd();
    void LoadRewardAd();
    void ShowRewardAd(std::function<void(const platform::AdReward&)> onReward);
    void DestroyRewardAd();
    [[nodiscard]] bool IsRewardedVideoAvailable() const;

    void InitializeSecondaryAds();
    void LoadSecondaryAd();
    void LoadSecondaryRWAd();
    void ShowSecondaryAd();
    void ShowSecondaryRWAd();
    void PlaySecondaryVideoAd(
        std::function<void(const std::string&, platform::ShowCompletionState)> onComplete);
    // Whether the second network's rewarded unit is loaded and not yet shown.
    [[nodiscard]] bool IsSecondaryRewardedAvailable() const { return secondaryRWLoaded_; }

    void ShowInterstital();
    void RemoveAds();
    [[nodiscard]] static bool IsRemoveAds();

    // Second network's listener.
    void OnInitializationComplete() override;
    void OnInitializationFailed(platform::SecondaryInitError error,
                                const std::string& message) override;
    void OnUnitLoaded(const std::string& unitId) override;
    void OnUnitFailedToLoad(const std::string& unitId, platform::SecondaryLoadError error,
                            const std::string& message) override;
    void OnShowFailure(const std::string& unitId, platform::SecondaryShowError error,
                       const std::string& message) override;
    void OnShowStart(const std::string& unitId) override;
    void OnShowClick(const std::string& unitId) override;
    void OnShowComplete(const std::string& unitId, platform::ShowCompletionState state) override;

    static constexpr const char* kRemoveAdsKey = "removeAds";
    // The engine's name of the Apple phone platform.
    static constexpr const char* kApplePhonePlatform = "IPhonePlayer";

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnPrimaryInitialized();
    void ListenToBanner();
    void ListenToInterstitial();
    void ListenToRewarded();
    void ReportReward(RewardOutcome outcome);
    bool duplicate_ = false;
    bool secondaryRWLoaded_ = false;
    bool rewardEarned_ = false;
};

}  // namespace pipfold
