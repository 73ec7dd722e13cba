#pragma once

#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "core/Subscription.h"
#include "play/SceneContext.h"

namespace pipfold {

class InGameGUI;
class MainMenuGUI;
class MaskLayerController;
class PurchaseMaskGUI;
class SettingsGUI;
class ShareGUI;
class TutorialGUI;

// Switches the screens and opens the tutorial pages of the tools.
class GUIManager : public engine::Component {
  public:
    engine::Ref<MainMenuGUI> mainMenuGUI;
    engine::Ref<InGameGUI> inGameGUI;
    engine::Ref<TutorialGUI> tutorialGUI;
    engine::Ref<ShareGUI> shareGUI;
    engine::Ref<MaskLayerController> maskGUI;
    engine::Ref<PurchaseMaskGUI> purchseGUI;
    engine::Ref<SettingsGUI> settingGUI;

    // tag 0 at start-up (the camera leaves the board); other tags are a player's action.
    void ShowMainMenuGUI(int tag);
    // The end of a game: the results panel the scene set, or the menu without
    // one. `guardTaps` as the settlement closes: a tap meant for its button
    // must not land on one of the results panel.
    void ShowResultsGUI(bool guardTaps);
    void ShowInGameGUI();
    void CloseInGameGUI();
    void ShowPauseGUI();
    void ShowTutorialGUI();
    void OpenMask();
    void CloseMask();
    void ShowRubbish();
    void ShowExplodeSkill();
    void ShowPurchaseMask();
    void PurchseComplete();
    void ShowSettingGUI();
    void CloseSettingGUI();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // What leaving a game by a player's action does, whichever screen follows.
    void LeaveGame();
    Subscription events_;

  private:
    // The controller and the score keeper of this component's scene.
    SceneLink scene_{this};
};

}  // namespace pipfold
