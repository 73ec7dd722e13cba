#pragma once

#include <string>
#include <vector>

#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "base/engine/Sprite.h"
#include "base/engine/Vector2.h"
#include "core/SceneInstance.h"
#include "core/Subscription.h"
#include "play/SceneContext.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace pipfold {

// The main menu: best score, coins, the level badge with its circular
// progress, and the play, settings, shop, leaderboard and more-game buttons.
class MainMenuGUI : public SceneInstance<MainMenuGUI> {
  public:
    engine::Ref<engine::GameObject> settingsGUI;
    engine::Ref<engine::GameObject> friendRankGUI;
    engine::Ref<engine::Image> levelLogo;
    engine::Ref<engine::Button> playButton;
    // Shown while an unfinished game is saved.
    engine::Ref<engine::Button> continueButton;
    // Where PLAY stands alone, and below Continue while that shows.
    engine::Vector2 playAlonePosition;
    engine::Vector2 playBelowContinuePosition;
    engine::Ref<engine::Button> shoppingButton;
    engine::Ref<engine::Button> LeaderBoardButton;
    engine::Ref<engine::Button> moreGameButton;
    engine::Ref<engine::Button> settingButton;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> levelCircleFilled;
    engine::Ref<engine::GameObject> UIMask;
    std::string moreGameLinkInAndroid;
    std::string moreGameLinkInIOS;
    // Badge pictures for levels below 10, 10–19, …, 60 and above.
    std::vector<engine::Sprite> levelSprite;
    engine::Ref<engine::GameObject> chinesePanel;
    engine::Ref<engine::GameObject> screenFly;
    engine::Ref<engine::GameObject> screenFlyGUI;

    bool isSetting = false;
    bool RankIsOpen = false;
    int currentHighScore = 0;
    bool skip = false;

    struct LevelBadge {
        int index;
        float scale;
    };
    // Which badge picture a level shows, and at what scale.
    [[nodiscard]] static LevelBadge BadgeForLevel(int level);

    void OnPlayButtonClick();
    void OnContinueButtonClick();
    // Continue shown (a game is saved) or not, PLAY placed to suit.
    void ShowContinue(bool shown);
    void OnSettingsButtonClick();
    void onLeaderboardButtonClick();
    void OnFacebookButtonClick();
    void LinkMoreGameInIOS();
    void Activate();
    void Deactivate();
    void OpenUIMask();
    void CloseUIMask();
    void RefreshCoins();
    void RefreshHighScore();
    void setLevelLogo();
    void OpenSFGUI() {}
    void CloseSFGUI();
    void SaveScore() {}

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void RefreshTexts();

  private:
    Subscription events_;

  private:
    // The controller and the score keeper of this component's scene.
    SceneLink scene_{this};
};

}  // namespace pipfold
