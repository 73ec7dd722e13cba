#pragma once

#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "base/engine/Sprite.h"
#include "core/SceneInstance.h"
#include "core/Subscription.h"
#include "play/SceneContext.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace pipfold {

// Pausing and resuming a game. Its object carries the panel's animation: "P1"
// brings the panel in, "P2" takes it out (the clips show and hide the panel).
class Pause : public SceneInstance<Pause> {
  public:
    engine::Ref<engine::Text> pauseText;
    engine::Ref<engine::Image> audioButtonImage;
    engine::Sprite audioButtonImageEnabled;
    engine::Sprite audioButtonImageDisabled;

    void InPause();
    void UnPause();
    void ReStart();
    void onSoundButtonClick();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void PlayClip(const char* name);

  private:
    Subscription events_;

  private:
    // The controller and the score keeper of this component's scene.
    SceneLink scene_{this};
};

}  // namespace pipfold
