#pragma once

#include <string>

#include "base/engine/Component.h"
#include "core/SceneInstance.h"
#include "play/SceneContext.h"

namespace pipfold {

// A relay for scene buttons: store and settings; the other entries do nothing.
class UIEvent : public SceneInstance<UIEvent> {
  public:
    void OpenStore();
    void OpenSetting();
    void CloseSetting();
    void OnClickPlayGame() {}
    void CloseStore() {}
    void OpenLeaderboard() {}
    void LinkWeb(const std::string& /*url*/) {}
    void LoginFacebook() {}
    void PlayAds() {}
    void OnPause() {}
    void InPause() {}
    void OpenAccountUI() {}
    void CloseAccountUI() {}
    void TestButton() {}

  protected:
    // Takes the instance on its first frame, not when it wakes.
    void Awake() override {}
    void Start() override { instance = this; }

  private:
    // The controller and the score keeper of this component's scene.
    SceneLink scene_{this};
};

}  // namespace pipfold
