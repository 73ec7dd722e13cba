#pragma once

#include <string>
#include <vector>

#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "base/engine/Task.h"
#include "core/GameState.h"
#include "core/SceneInstance.h"
#include "core/Subscription.h"
#include "play/SceneContext.h"

namespace engine {
class Graphic;
class Text;
}  // namespace engine

namespace pipfold {

// The settlement panel at the end of a game: the coins the game earned, the
// offer to double them, and the count-up to the doubled amount. Its object
// carries the panel's animation: "A1" (double coins owned) or "A10" to enter,
// "A2" to leave; the scene's clips call the operations below at their ends.
class AccountGameOver : public SceneInstance<AccountGameOver> {
  public:
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::GameObject> mask;
    engine::Ref<engine::GameObject> comment;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> watchAdsText;
    engine::Ref<engine::GameObject> watchAds;
    engine::Ref<engine::GameObject> doubleSign;
    std::string commentUrlOfAndroid;
    std::string commentUrlOfIOS;
    // Shared with the controller, which doubles the reward after an ad.
    bool& hasWatchingAds = GameState::shared().hasWatchingAds;
    // The ad side of the panel (a component that is a RewardOffer); unset,
    // the offer just closes the panel.
    engine::Ref<engine::Component> playAds;

    void EntryAccount();
    void OpenTheGameOverGUI();
    void PlayAni();
    void WatchAds();
    void CloseAccountGUI();
    void HideComment();
    void DisplayComment();
    void WriteComment();

    // Length of the count-up before the doubled figure shows.
    static constexpr float kDuration = 3;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    [[nodiscard]] class RewardOffer* Offer() const;
    engine::Task CountUp();
    void CreditGame();
    engine::TaskHandle countUp_;
    bool closing_ = false;
    // This game's coins are credited: the game-over task ran once.
    bool credited_ = false;
    // While the panel plays its way out it lets presses through to the menu.
    std::vector<engine::Ref<engine::Graphic>> muted_;

  private:
    Subscription events_;

  private:
    // The controller and the score keeper of this component's scene.
    SceneLink scene_{this};
};

}  // namespace pipfold
