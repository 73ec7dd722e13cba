#pragma once

#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "play/SceneContext.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace pipfold {

// The results panel with a picture of the board: coins, level, merges and
// score, restart and home.
class GameOverGUI : public engine::Component {
  public:
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> mergedText;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Image> levelCircleFilled;
    engine::Ref<engine::GameObject> screenshotImage;

    void Activate();
    void Deactivate();
    void OnRestartButtonClick();
    void OnHomeButtonClick();
    void OnRemoveAdsButtonClick();
    void OnShareButtonClick();
    void OnShareFacebookClick();

  protected:
    void Start() override;
    void Update() override;

  private:
    // The controller and the score keeper of this component's scene.
    SceneLink scene_{this};
};

}  // namespace pipfold
