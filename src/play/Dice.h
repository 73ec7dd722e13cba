#pragma once

#include <string>

#include "base/engine/Color.h"
#include "base/engine/Component.h"
#include "base/engine/Physics2D.h"
#include "base/engine/Ref.h"
#include "base/engine/Vector3.h"
#include "play/SceneContext.h"

namespace engine {
class Collider2D;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

namespace pipfold {

// One die: its value, its face graphic, the grow-in when it appears, the
// promotion by a merge, and the hammer tap while the hammer is armed.
class Dice : public engine::Component {
  public:
    engine::Ref<engine::GameObject> diceItem;
    float spawnAnimationSpeed = 6;
    int diceValue = 0;
    int currentValue = 0;
    bool isEnlarging = false;
    engine::Vector3 tempClickPosition;
    engine::RaycastHit2D tempRayCastHit2D;
    engine::Ref<engine::Collider2D> tempCollider2D;
    // A value given before the die starts (a scripted board or piece); 0 draws one.
    int presetValue = 0;

    void SetRandomDiceValue();
    [[nodiscard]] static int GetRandomDiceValue();
    void SetDiceValue(int newvalue);
    void AssignFg();
    void SpawnFg(const std::string& fgName);
    void DestroyPreviousGraphic();
    engine::Task BombSpawn(int ColorValue);
    engine::Task IncreaseGraphicEffect();
    engine::Task spawnAnimation();
    void RayCast(engine::Vector3 clickPosition);
    static void resetState();
    static engine::Task playIdelAni();
    [[nodiscard]] static engine::Color GetColorByValue(int value);

    // The face's renderer and animation player, when there is a face.
    [[nodiscard]] engine::SpriteRenderer* FaceRenderer() const;
    [[nodiscard]] engine::SkeletonAnimation* FaceAnimation() const;
    // Face resource and scale for a value; an empty name for values without a face.
    [[nodiscard]] static std::string FaceName(int value);
    // Drawing order of a board die and its face; idle (setup pose) or wobbling.
    static void SetDiceLayer(engine::GameObject* die, int order, bool idle);

  protected:
    void Start() override;
    void Update() override;

  private:
    // The controller and the score keeper of this component's scene.
    SceneLink scene_{this};
};

}  // namespace pipfold
