#pragma once

#include <string>

#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "base/engine/Task.h"
#include "base/platform/ads/PrimaryAdNetwork.h"
#include "play/SceneContext.h"
#include "ui/screens/RewardOffer.h"

namespace engine {
class Text;
class GameObject;
}  // namespace engine

namespace pipfold {

// How a shown ad ended, as the settlement hears it.
enum class ShowResult { Failed, Skipped, Finished };

// The reward side of the settlement panel: plays a rewarded ad when the
// player takes the offer, and on a reward credits the extra coins and counts
// the shown figure up to the doubled amount before the panel closes.
class PlayADS : public engine::Component, public RewardOffer {
  public:
    static PlayADS* instance;

    engine::Ref<engine::Text> coinsNumber;
    int currentCoinsNumber = 0;
    int targetCoinsNumber = 0;
    engine::Ref<engine::GameObject> closeButton;
    engine::Ref<engine::GameObject> watchADS;
    float time = 3;
    int start = 0;
    float jumpTimes = 0;

    void ShowRewardedAd();
    void ShowAd() { WatchAds(); }
    // Grants by the network in charge, without showing anything.
    void WatchAds();
    void HandleShowResult(ShowResult result);
    void EarnReward(const platform::AdReward& reward);
    void ShowRWSecondaryAds();

    // The offer: whether a rewarded ad is there to watch, and watching it.
    [[nodiscard]] bool OfferAvailable() const override;
    void PlayOffer() override;

  protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

  private:
    void Grant();
    engine::Task CountUp();
    void HideOffer();
    // The coins a watched ad adds to what the game-over task credited.
    static void CreditWatchedBonus();
    engine::TaskHandle countUp_;
    bool playing_ = false;

  private:
    // The controller and the score keeper of this component's scene.
    SceneLink scene_{this};
};

}  // namespace pipfold
