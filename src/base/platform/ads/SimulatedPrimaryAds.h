#pragma once

#include "base/platform/ads/PrimaryAdNetwork.h"
#include "base/platform/ads/SimulatedAdSettings.h"

namespace platform {

// The first network on the desktop: loads answer after a delay, full-screen
// ads are the game's own overlay, the banner a strip at the bottom.
class SimulatedPrimaryAds : public PrimaryAdNetwork {
  public:
    explicit SimulatedPrimaryAds(SimulatedAdSettings settings = {})
        : settings(std::move(settings)) {}

    void SetiOSAppPauseOnBackground(bool pause) override { pauseOnBackground = pause; }
    void Initialize(std::function<void()> onComplete) override;
    void RunOnMainThread(std::function<void()> work) override;
    [[nodiscard]] std::shared_ptr<BannerView> CreateBanner(const std::string& unitId,
                                                           AdPosition position) override;
    void LoadInterstitial(const std::string& unitId, InterstitialLoaded done) override;
    void LoadRewarded(const std::string& unitId, RewardedLoaded done) override;

    SimulatedAdSettings settings;
    bool pauseOnBackground = false;

  private:
    // Whether the next load brings an ad; the error it reports when not.
    [[nodiscard]] std::optional<AdError> NextLoadError();
    FillRhythm fills_;
};

}  // namespace platform
