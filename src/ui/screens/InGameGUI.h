#pragma once

#include <functional>
#include <vector>

#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "core/GameState.h"
#include "core/SceneInstance.h"
#include "core/Subscription.h"
#include "play/SceneContext.h"

namespace engine {
class Button;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace pipfold {

// The in-game HUD: score, best score, coins, the two tool prices, the bomb
// count, and the trash and hammer buttons.
class InGameGUI : public SceneInstance<InGameGUI> {
  public:
    // Opens the coin store; the store sets it when it exists.
    static std::function<void()> openStore;

    engine::Ref<engine::Text> skillCount;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> highScoreText;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> trashPrice;
    engine::Ref<engine::Text> hammerText;
    engine::Ref<engine::Button> trashButton;
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::GameObject> UIMask;
    engine::Ref<engine::GameObject> tip;
    engine::Ref<engine::GameObject> shovelTip;
    engine::Ref<engine::SkeletonAnimation> dustbin;
    engine::Ref<engine::SkeletonAnimation> shovel;

    int lastHighScore = 0;
    // Shared with the dice, which take the tap the hammer is armed for.
    bool& useHammer = GameState::shared().useHammer;
    std::vector<engine::Ref<engine::GameObject>>& allDice = GameState::shared().allDice;

    // Every text the HUD shows, from the game as it is now.
    void RefreshAll();
    void RefreshScore();
    void RefreshHighScore();
    void RefreshCoins();
    void RefreshTrashPrice();
    void RefreshHanmmerPrice();
    void RefreshSkillCount();
    void OnTrashButtonClick();
    void OnCilckHammer();
    void OnPauseButtonClick();
    void OpenStore();
    void OpenUIMask();
    void CloseUIMask();
    void Deactivate();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { counters_.Close(); }
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // The counters follow the game while shown (showing refreshes them all);
    // the rest reaches the HUD whenever it exists.
    Subscription counters_;
    Subscription events_;
    // The trash tip was put away while the hammer's dimming layer is up.
    bool tipUnderMask_ = false;
    // The language the figures were written in.
    unsigned language_ = 0;

  private:
    // The controller and the score keeper of this component's scene.
    SceneLink scene_{this};
};

}  // namespace pipfold
