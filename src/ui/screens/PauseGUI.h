#pragma once

#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "base/engine/Sprite.h"
#include "core/SceneInstance.h"
#include "play/SceneContext.h"

namespace engine {
class Image;
}  // namespace engine

namespace pipfold {

// The pause panel's buttons: resume, restart, home, and the sound icon kept
// in step with the stored sound state.
class PauseGUI : public SceneInstance<PauseGUI> {
  public:
    engine::Ref<engine::Image> audioButtonImage;
    engine::Sprite audioButtonImageEnabled;
    engine::Sprite audioButtonImageDisabled;

    void OnCloseButtonClick();
    void OnRefreshButtonClick();
    void OnHomeButtonClick();
    void Activate();
    void Deactivate();

  protected:
    void Update() override;

  private:
    // The controller and the score keeper of this component's scene.
    SceneLink scene_{this};
};

}  // namespace pipfold
