#pragma once

#include <string>

#include "base/engine/Component.h"

namespace pipfold {

// The first scene: the logo movie, then on to "Loading".
class PlayMovie : public engine::Component {
  public:
    std::string movie = "Logo.mp4";
    // Where no movie can play (the browser), the game draws the logo the
    // movie shows from its own pictures instead.
    static inline bool drawLogo = false;

  protected:
    void Start() override;

  private:
    engine::Task GotoStartLevel();
};

}  // namespace pipfold
