#pragma once

#include <string>

#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "base/engine/Sprite.h"
#include "core/SceneInstance.h"
#include "play/SceneContext.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace pipfold {

// The settings panel: language, sound, contact, rating and the social links. Its object
// carries the panel's animation (the opening clip by default, "S2" to close).
class SettingsGUI : public SceneInstance<SettingsGUI> {
  public:
    std::string InstagramLink;
    std::string facebookLink;
    std::string GameLinkOfAndroid;
    std::string GameLinkOfIOS;
    engine::Ref<engine::Image> audioButtonImage;
    engine::Ref<engine::Text> settingText;
    engine::Ref<engine::Text> contactText;
    engine::Sprite audioButtonImageEnabled;
    engine::Sprite audioButtonImageDisabled;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::GameObject> maskUI;
    engine::Ref<engine::Text> restoreText;
    // Shows the language in use by its own name.
    engine::Ref<engine::Text> languageText;

    void OpenSetting();
    void CloseSettingGUI();
    void onRestoreIAPButtonClick();
    void onContactUsButtonClick();
    void onSoundButtonClick();
    void OnClickLeaderBoard();
    void onFacebookButtonClick();
    void OnInstagramClick();
    void OpenGamePager();
    // Loads the next shipped language and keeps it as the player's choice.
    void onLanguageButtonClick();

  protected:
    void Start() override;
    void OnEnable() override;

  private:
    // The controller and the score keeper of this component's scene.
    SceneLink scene_{this};
};

}  // namespace pipfold
