/*
 * Keeps the value range for new dice and the random stream that deals them. The rules for changing
 * the range sit in rules::ValueRange: a change copies the fields into one, calls its method and
 * copies the result back, so the fields remain the lasting state.
 */
#include "board/DicePointHandler.h"

#include <chrono>

namespace pipfold {

void DicePointHandler::Awake() {
    SceneInstance::Awake();
    DiceScore = StartDiceScore;
    // Runs after the top is set because Debug overwrites it: with the default fields the range
    // becomes 6 to 7.
    if (debugmode) Debug();
}

engine::RandomStream& DicePointHandler::Deal() {
    static engine::RandomStream stream(
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return stream;
}

// The adapter holds no state and forwards to Deal, so SeedDeal also governs what the rules draw.
rules::RandomSource& DicePointHandler::DealSource() {
    class Source : public rules::RandomSource {
      public:
        int Range(int minInclusive, int maxExclusive) override {
            return Deal().Range(minInclusive, maxExclusive);
        }
    };
    static Source source;
    return source;
}

// Range and SetRange mirror each other; a field missing from either would lose the rules' change
// to it.
rules::ValueRange DicePointHandler::Range() const {
    rules::ValueRange r;
    r.minimum = minumDiceScore;
    r.top = DiceScore;
    r.start = StartDiceScore;
    r.maximum = MaximumDiceScore;
    r.lastDrawn = tempLastDiceScore;
    return r;
}

void DicePointHandler::SetRange(const rules::ValueRange& range) {
    minumDiceScore = range.minimum;
    DiceScore = range.top;
    StartDiceScore = range.start;
    MaximumDiceScore = range.maximum;
    tempLastDiceScore = range.lastDrawn;
}

void DicePointHandler::ResetDiceScore() {
    rules::ValueRange r = Range();
    r.Reset();
    SetRange(r);
}

void DicePointHandler::Debug() {
    minumDiceScore = 6;
    DiceScore = MaximumDiceScore;
}

void DicePointHandler::CheckIfScoreCanBeIncreased(int value) {
    rules::ValueRange r = Range();
    r.RaiseTopFor(value);
    SetRange(r);
}

void DicePointHandler::IncreaseMaximumDiceScore() {
    rules::ValueRange r = Range();
    r.RaiseTop();
    SetRange(r);
}

}  // namespace pipfold
