#pragma once

#include <string>

#include "base/engine/Component.h"

namespace pipfold {

// The first scene: the logo movie, then on to "Loading".
class PlayMovie : public engine::Component {
  public:
    std::string movie = "Logo.mp4";

  protected:
    void Start() override;

  private:
    engine::Task GotoStartLevel();
};

}  // namespace pipfold
