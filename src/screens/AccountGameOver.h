#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}  // namespace engine

namespace pipfold {

// The settlement panel at the end of a game: shows the coins the game earned
// and, once its entry animation has played, runs the game-over bookkeeping.
class AccountGameOver : public engine::Component {
  public:
    static AccountGameOver* instance;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::GameObject> watchAds;
    // Length of the entry animation, after which the bookkeeping starts.
    float entrySeconds = 0.6f;
    bool hasWatchingAds = false;

    void EntryAccount();
    void OpenTheGameOverGUI();
    void CloseAccountGUI();

  protected:
    void Awake() override { instance = this; }
    void Start() override;
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

  private:
    engine::Task EntryAnimation();
    engine::TaskHandle entry_;
};

}  // namespace pipfold
