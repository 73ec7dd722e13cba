/*
 * Keeps the range for new dice values; Awake sets the start ceiling, which debug mode replaces
 * with the maximum.
 */
#include "pieces/DicePointHandler.h"

#include <algorithm>

namespace pipfold {

void DicePointHandler::Awake() {
    SceneInstance::Awake();
    DiceScore = StartDiceScore;
    if (debugmode) Debug();
}

void DicePointHandler::ResetDiceScore() {
    tempLastDiceScore = 0;
    DiceScore = StartDiceScore;
}

void DicePointHandler::Debug() {
    minumDiceScore = 6;
    DiceScore = MaximumDiceScore;
}

void DicePointHandler::CheckIfScoreCanBeIncreased(int value) {
    // One call raises the ceiling by one step at most: from 2, a value of 5 gives 3.
    if (DiceScore < value) IncreaseMaximumDiceScore();
}

void DicePointHandler::IncreaseMaximumDiceScore() {
    DiceScore = std::clamp(DiceScore + 1, minumDiceScore, MaximumDiceScore);
}

}  // namespace pipfold
