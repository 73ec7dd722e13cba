#pragma once

#include <string>

#include "engine/Component.h"

namespace pipfold {

// A relay for scene buttons: store and settings; the other entries do nothing.
class UIEvent : public engine::Component {
  public:
    static UIEvent* instance;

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
    void Start() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace pipfold
