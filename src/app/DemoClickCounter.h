#pragma once

#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "base/engine/ui/Button.h"
#include "base/engine/ui/Image.h"
#include "base/engine/ui/Text.h"

namespace pipfold::app {

// The demo's button: each click rewrites its label and changes its colour,
// so a look at the window shows the clicks arrive.
class DemoClickCounter : public engine::Component {
  public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Image> background;

    [[nodiscard]] int clicks() const { return clicks_; }

  protected:
    void Start() override;

  private:
    void OnClick();
    int clicks_ = 0;
};

}  // namespace pipfold::app
