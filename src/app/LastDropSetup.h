#pragma once

#include "base/engine/Component.h"
#include "play/SceneContext.h"

namespace pipfold::app {

// The scene "LastDrop": the game scene whose first game, once started, sits on
// a board with one free tile and a waiting die of 3 that merges there with
// the 3s to its left and above. The two tiles the merge frees stand apart, so
// the next two pieces are single dice and the game ends after them: a whole
// game, with a score of 9, in three drops.
class LastDropSetup : public engine::Component {
  public:
    static constexpr const char* kSceneName = "LastDrop";
    // Registers the scene with the current engine (the game scene's resources must be).
    static void Register();

  protected:
    void Update() override;

  private:
    bool dealt_ = false;

  private:
    // The controller and the score keeper of this component's scene.
    SceneLink scene_{this};
};

}  // namespace pipfold::app
