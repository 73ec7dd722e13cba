#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// What a load or a show of the first ad network reports on failure.
struct AdError {
    int code = 0;
    std::string message;
    [[nodiscard]] std::string ToString() const {
        return "Code: " + std::to_string(code) + ", Message: " + message;
    }
};

// What an impression earned, as the network reports it (micros of the currency).
struct AdValue {
    std::int64_t value = 0;
    std::string currencyCode;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

// The events every ad of the first network raises. Handlers may be empty.
struct AdEvents {
    std::function<void(const AdValue&)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;
};

// A banner strip of a fixed size at a screen edge.
class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void LoadAd() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    [[nodiscard]] virtual std::string GetResponseInfo() const = 0;

    AdEvents events;
    std::function<void()> OnBannerAdLoaded;
    std::function<void(const AdError&)> OnBannerAdLoadFailed;
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    [[nodiscard]] virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    [[nodiscard]] virtual std::string GetResponseInfo() const = 0;

    AdEvents events;
};

class RewardedAd {
  public:
    virtual ~RewardedAd() = default;
    [[nodiscard]] virtual bool CanShowAd() const = 0;
    // `onReward` runs only when the ad was watched to the end.
    virtual void Show(std::function<void(const AdReward&)> onReward) = 0;
    virtual void Destroy() = 0;
    [[nodiscard]] virtual std::string GetResponseInfo() const = 0;

    AdEvents events;
};

enum class AdPosition { Top, Bottom };

// The first ad network: banners, interstitials and rewarded ads of unit ids.
// Load results may carry neither an ad nor an error; callers must cope.
class PrimaryAdNetwork {
  public:
    using InterstitialLoaded =
        std::function<void(std::shared_ptr<InterstitialAd>, const std::optional<AdError>&)>;
    using RewardedLoaded =
        std::function<void(std::shared_ptr<RewardedAd>, const std::optional<AdError>&)>;

    virtual ~PrimaryAdNetwork() = default;
    // On Apple phones the app pauses while a full-screen ad is up.
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    virtual void Initialize(std::function<void()> onComplete) = 0;
    // Runs `work` on the main thread on a later frame.
    virtual void RunOnMainThread(std::function<void()> work) = 0;
    [[nodiscard]] virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId,
                                                                   AdPosition position) = 0;
    virtual void LoadInterstitial(const std::string& unitId, InterstitialLoaded done) = 0;
    virtual void LoadRewarded(const std::string& unitId, RewardedLoaded done) = 0;
};

}  // namespace platform
