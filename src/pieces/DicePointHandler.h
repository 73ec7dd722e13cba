#pragma once

#include "core/SceneInstance.h"
#include "engine/Component.h"

namespace pipfold {

// The range new dice draw their values from, and how high they may go now.
class DicePointHandler : public SceneInstance<DicePointHandler> {
  public:
    int minumDiceScore = 1;
    int DiceScore = 0;
    int StartDiceScore = 2;
    int MaximumDiceScore = 7;
    int tempLastDiceScore = 0;
    bool debugmode = true;

    void ResetDiceScore();
    void Debug();
    void CheckIfScoreCanBeIncreased(int value);
    void IncreaseMaximumDiceScore();
    [[nodiscard]] int GetMaxDiceScore() const { return MaximumDiceScore; }
    [[nodiscard]] int GetTempLastDiceScore() const { return tempLastDiceScore; }
    void SetTempLastDiceScore(int value) { tempLastDiceScore = value; }

  protected:
    void Awake() override;
};

}  // namespace pipfold
