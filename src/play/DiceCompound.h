#pragma once

#include <string>
#include <vector>

#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "base/engine/Task.h"
#include "base/engine/Vector3.h"
#include "board/DistancedTile.h"
#include "play/SceneContext.h"
#include "rules/Guards.h"

namespace engine {
class Button;
}  // namespace engine

namespace pipfold {

class Dice;

// The waiting piece of one or two dice: picked up near home, lifted above the
// finger, turned a quarter by a tap, dropped onto empty tiles or sent home.
class DiceCompound : public engine::Component {
  public:
    std::vector<engine::Ref<Dice>> dices;
    engine::Ref<engine::Button> trashButton;
    int compoundType = 0;
    engine::Vector3 compoundStartPosition;
    float dragOffset = 0;
    float dragUpperOffsetPercentage = 10;
    float dragUpperOffset = 0;
    float grabMinDistance = 0.8f;
    float dragAnimationTime = 0.08f;
    bool canDrop = false;
    bool isDroped = false;
    engine::Vector3 rotationVector;
    engine::Vector3 rotationVectorGraphic;
    engine::Vector3 targetRotation;
    engine::Vector3 targetRotationGraphic;
    float rotationEffectTime = 0.3f;
    float rotationLerper = 0;
    bool Moved = false;
    bool isDropping = false;
    bool canDrag = false;
    float dropZoffset = -0.01f;
    float minDropDistance = 0.45f;
    engine::Vector3 grabStartingMousePosition;

    // The discard flight (type 0 of RespawnDiceCompound).
    std::string explodeEffect = "effe";
    engine::Ref<engine::GameObject> dustbin;
    std::vector<engine::Ref<engine::GameObject>> path;
    engine::Ref<engine::GameObject> topPosition;

    [[nodiscard]] bool MouseNearTheCompound() const;
    void DragCompound();
    void RotateCompound();
    void TriggerRotationEffect();
    engine::Task DropCompound();
    engine::Task DropDices(std::vector<engine::Ref<Dice>> dropDices,
                           std::vector<DistancedTile> tileDrop);
    void ResetCompoundPosition();
    void ResetPosition();
    void CleanData();
    void ResetRotationTarget();
    void FindDicesInCompound();
    [[nodiscard]] bool isDoubleDice() const;
    [[nodiscard]] bool draggedOut() const { return dragOffset > 0; }
    void EnableRotationEffect(bool value);
    void RespawnDiceCompound(int type);
    void RespawnDice(int type);
    void FlyComplete();

    // Where the dice would land if the piece were let go now (nearest tile
    // per die, in die order), and whether that landing is taken: one rule
    // for the pointer and the keys.
    [[nodiscard]] std::vector<DistancedTile> LandingTiles() const;
    [[nodiscard]] bool AcceptsLanding(const std::vector<DistancedTile>& nearest) const;
    // Lets the piece go where it stands, as a release of the pointer does.
    void Drop();

    // From the moment a drop is accepted until the next piece is dealt (or
    // the game has ended): the board is still changing, tools wait.
    [[nodiscard]] bool Settling() const { return settling_; }
    // The piece's part of what the board is doing, as the rules' guards read it.
    [[nodiscard]] rules::Moment Now() const;
    // Ends the running drop and its merges where they stand, without dealing
    // the next piece: for a restart, which clears the board and deals anew.
    void CancelDrop();

    // Home in world space.
    [[nodiscard]] engine::Vector3 HomeWorldPosition() const;
    // Dragged off its spot without being lifted onto the board.
    [[nodiscard]] bool AwayFromHome() const;
    // How far (screen pixels) a press may wander and still be a tap.
    [[nodiscard]] static float TapSlop();
    // Whether the board is on screen (the camera at its game position).
    [[nodiscard]] static bool CameraAtGamePosition();

  protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

  private:
    [[nodiscard]] int LiveDiceCount() const;

    bool settling_ = false;
    // The farthest the pointer went from where this press began.
    float pressTravel_ = 0;
    engine::TaskHandle dropTask_;
    engine::TaskHandle placingTask_;

  private:
    // The controller and the score keeper of this component's scene.
    SceneLink scene_{this};
};

}  // namespace pipfold
