#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace pipfold {

// The pause panel: resume, restart or home. Its object holds the panel as a child.
class Pause : public engine::Component {
  public:
    static Pause* instance;

    engine::Ref<engine::GameObject> panel;

    void InPause();
    void UnPause();
    void OnResumeClick();
    void OnRestartClick();
    void OnHomeClick();

  protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace pipfold
