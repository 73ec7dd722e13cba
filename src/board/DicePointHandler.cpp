#include "board/DicePointHandler.h"

#include <algorithm>
#include <chrono>

namespace pipfold {

void DicePointHandler::Awake() {
    SceneInstance::Awake();
    DiceScore = StartDiceScore;
    if (debugmode) Debug();
}

engine::RandomStream& DicePointHandler::Deal() {
    static engine::RandomStream stream(
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return stream;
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
    if (DiceScore < value) IncreaseMaximumDiceScore();
}

void DicePointHandler::IncreaseMaximumDiceScore() {
    DiceScore = std::clamp(DiceScore + 1, minumDiceScore, MaximumDiceScore);
}

}  // namespace pipfold
