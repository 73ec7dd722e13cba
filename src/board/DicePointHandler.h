#pragma once

#include <cstdint>

#include "base/engine/Component.h"
#include "base/engine/RandomStream.h"
#include "core/SceneInstance.h"
#include "rules/RandomSource.h"
#include "rules/ValueRange.h"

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

    // Every draw that deals the game (a piece of one or two dice, a die's
    // value) comes from this stream and nothing else draws from it: a seeded
    // run deals the same game on every machine, whatever else draws numbers
    // meanwhile, and a continued game takes up its saved state. Seeded from
    // the clock until a run seeds it; it outlives the scene.
    [[nodiscard]] static engine::RandomStream& Deal();
    static void SeedDeal(std::uint32_t seed) { Deal().Seed(seed); }
    // The same stream as the rules draw from it.
    [[nodiscard]] static rules::RandomSource& DealSource();

    // The fields as the rules read them, and back.
    [[nodiscard]] rules::ValueRange Range() const;
    void SetRange(const rules::ValueRange& range);

  protected:
    void Awake() override;
};

}  // namespace pipfold
