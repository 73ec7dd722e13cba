#pragma once

#include <string>
#include <vector>

#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "core/SceneInstance.h"
#include "play/SceneContext.h"

namespace pipfold {

// Deals the next piece, or ends the game when no tile is free.
class DiceCompoundSpawner : public SceneInstance<DiceCompoundSpawner> {
  public:
    engine::Ref<engine::GameObject> leftDiceSpot;
    engine::Ref<engine::GameObject> rightDiceSpot;
    engine::Ref<engine::GameObject> centerDiceSpot;
    engine::Ref<engine::GameObject> compound;
    std::string diceResource = "Dice";
    engine::Ref<engine::GameObject> rotatingSwitch;

    void SpawnDices(int Type);
    [[nodiscard]] bool SpotsAvailable() const;
    [[nodiscard]] bool DoubleSpotAvailable() const;
    void SetRotatingSwitch(bool value);

    // Replaces the waiting piece by dice of exactly these values (one or two,
    // left then right), as a scripted game asks.
    void SpawnDicesWithValues(const std::vector<int>& values);

  protected:
    void Awake() override;

  private:
    engine::GameObject* MakeDie(engine::GameObject* spot, int presetValue);

  private:
    // The controller and the score keeper of this component's scene.
    SceneLink scene_{this};
};

}  // namespace pipfold
