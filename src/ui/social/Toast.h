#pragma once

#include "base/engine/Component.h"

namespace pipfold {

// The notice Util::showToast puts over the game: shown for a while, then faded and gone.
class Toast : public engine::Component {
  public:
    static constexpr float kShowSeconds = 2.0f;
    static constexpr float kFadeSeconds = 0.3f;

  protected:
    void Start() override;

  private:
    engine::Task Run();
};

}  // namespace pipfold
