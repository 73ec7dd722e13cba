#pragma once

#include <vector>

#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "core/SceneInstance.h"
#include "core/Subscription.h"

namespace engine {
class Text;
}

namespace pipfold {

// The menu's Ranking: the player's own best games with their dates. It keeps
// every finished game's score in the table as the game ends, shown or not.
class RankingGUI : public SceneInstance<RankingGUI> {
  public:
    // One row a kept game, best first: its place and score, and its day.
    std::vector<engine::Ref<engine::Text>> scoreTexts;
    std::vector<engine::Ref<engine::Text>> dateTexts;
    // Shown while no game is kept yet.
    engine::Ref<engine::GameObject> emptyText;

    void Show();
    void Close();
    void Refresh();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    Subscription events_;
};

}  // namespace pipfold
