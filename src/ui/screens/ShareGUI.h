#pragma once

#include <string>
#include <vector>

#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "base/engine/Sprite.h"
#include "base/engine/Task.h"
#include "play/SceneContext.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace pipfold {

// A results panel: score, merges, coins and best score of the game just
// played, with home, restart, shop and the social-page link.
class ShareGUI : public engine::Component {
  public:
    std::string facebookLink;
    engine::Ref<engine::Text> ScoreText;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> mergedText;
    engine::Ref<engine::Text> HighScore;
    engine::Ref<engine::Text> score;
    engine::Ref<engine::Text> merged;
    engine::Ref<engine::Image> levelCircleFilled;
    engine::Ref<engine::Button> restart;
    engine::Ref<engine::Button> home;
    engine::Ref<engine::Button> store;
    engine::Ref<engine::GameObject> moreGame;
    std::vector<engine::Ref<engine::Button>> shareButtons;
    engine::Ref<engine::GameObject> UIMask;
    engine::Sprite moreSprite;
    // Level of the player, beside the ring.
    engine::Ref<engine::Text> levelText;
    // Catches taps over the panel while it must not take them.
    engine::Ref<engine::GameObject> tapGuard;

    // Long enough for a second tap meant for the panel that was here before.
    static constexpr float kTapGuardSeconds = 0.6f;

    void Activete();
    void Deactivate();
    void OnClickHomeButton();
    void OnCilckRestartButton();
    void OpenStore();
    void OnShareFacebookClick();
    void OnFacebookComment();
    // Taps on the panel do nothing for `seconds` from now.
    void IgnoreTapsFor(float seconds);

  protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    engine::Task ReleaseGuard(float seconds);
    engine::TaskHandle guard_;

  private:
    // The controller and the score keeper of this component's scene.
    SceneLink scene_{this};
};

}  // namespace pipfold
