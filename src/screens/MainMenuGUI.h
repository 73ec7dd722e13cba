#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}  // namespace engine

namespace pipfold {

// The main menu: best score, level and the play button.
class MainMenuGUI : public engine::Component {
  public:
    static MainMenuGUI* instance;

    engine::Ref<engine::Text> bestText;
    engine::Ref<engine::Text> levelText;

    void Activate();
    void Deactivate();
    // The play button: the HUD comes up and a game starts.
    void OnPlayButtonClick();

  protected:
    void Awake() override { instance = this; }
    void OnEnable() override;
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace pipfold
