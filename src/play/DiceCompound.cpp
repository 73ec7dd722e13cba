/*
 * Moves the waiting piece from press to placement. Update reads the pointer once the camera is at
 * the board and the rules' guard allows it, then drags, turns or drops. DropCompound judges the
 * landing, DropDices hands the dice over to their tiles and waits for the merges, and the spawner
 * deals the next piece. Home is kept in screen coordinates, so it is converted through the camera
 * at each use. settling_, isDropping and canDrop together tell the guards, through Now, what the
 * piece is doing.
 */
#include "play/DiceCompound.h"

#include <algorithm>

#include "base/engine/Camera.h"
#include "base/engine/GameObject.h"
#include "base/engine/Input.h"
#include "base/engine/Screen.h"
#include "base/engine/SpriteRenderer.h"
#include "base/engine/Task.h"
#include "base/engine/Time.h"
#include "base/engine/anim/SkeletonAnimation.h"
#include "base/engine/anim/Tween.h"
#include "base/engine/ui/Button.h"
#include "board/FindNearestTile.h"
#include "board/GridRowsContainer.h"
#include "core/BoardEvents.h"
#include "core/SoundEvents.h"
#include "play/CameraManager.h"
#include "play/Dice.h"
#include "play/DiceCompoundSpawner.h"
#include "play/GameManager.h"
#include "play/Merger.h"
#include "rules/Guards.h"
#include "rules/Placement.h"

namespace pipfold {

namespace {

// Left squared, so the 1e-10 limits it is compared with stand for a distance of 1e-5.
float SqrDistance(engine::Vector3 a, engine::Vector3 b) {
    engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// Stops exactly at the goal: from 0 to 100 in steps of 30 it gives 30, 60, 90, 100.
float MoveTowards(float from, float to, float maxDelta) {
    if (std::abs(to - from) <= maxDelta) return to;
    return from + (to > from ? maxDelta : -maxDelta);
}

}  // namespace

bool DiceCompound::CameraAtGamePosition() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam || !CameraManager::instance) return false;
    return SqrDistance(cam->transform()->position(), CameraManager::instance->originalPosition) <
           1e-10f;
}

void DiceCompound::Start() {
    // The lift above the finger scales with the screen: 10 percent of a height of 1920 is 192
    // pixels.
    dragUpperOffset =
        dragUpperOffsetPercentage * static_cast<float>(engine::Screen::height()) / 100;
    if (engine::Camera* cam = engine::Camera::main()) {
        compoundStartPosition = cam->WorldToScreenPoint(transform()->position());
    }
    rotationVector = transform()->localEulerAngles();
    targetRotation = rotationVector;
}

engine::Vector3 DiceCompound::HomeWorldPosition() const {
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->ScreenToWorldPoint(compoundStartPosition) : transform()->position();
}

int DiceCompound::LiveDiceCount() const {
    return static_cast<int>(std::count_if(dices.begin(), dices.end(),
                                          [](const auto& d) { return d.get() != nullptr; }));
}

void DiceCompound::Update() {
    if (!CameraAtGamePosition()) return;
    if (SqrDistance(rotationVector, targetRotation) >= 1e-10f) RotateCompound();
    // Checked again after the turning step, so the frame that completes a turn already accepts
    // input.
    if (SqrDistance(rotationVector, targetRotation) < 1e-10f) canDrop = true;
    GameManager* gm = scene_.game();
    rules::Moment now = Now();
    now.paused = gm && gm->Paused();
    if (rules::Guards::PieceInput(now) != rules::Refusal::none) return;
    if (engine::Input::GetMouseButtonDown(0)) {
        canDrag = MouseNearTheCompound();
        grabStartingMousePosition = engine::Input::mousePosition();
        pressTravel_ = 0;
    }
    if (!canDrag) return;
    if (engine::Input::GetMouseButton(0) || engine::Input::GetMouseButtonUp(0)) {
        // The largest distance counts, so dragging out and back to the start is not taken for a
        // tap.
        pressTravel_ = std::max(
            pressTravel_,
            engine::Vector3::Distance(engine::Input::mousePosition(), grabStartingMousePosition));
    }
    if (engine::Input::GetMouseButton(0)) {
        if (MouseNearTheCompound() || Moved) {
            DragCompound();
        } else {
            return;
        }
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        // A positive dragOffset means the piece was lifted. A single die has nothing to turn, so
        // its release goes to Drop even after a tap.
        if (dragOffset > 0 || dices.size() < 2) {
            Drop();
        } else {
            // A tap turns the pair; a drag, however short, is never a tap.
            if (pressTravel_ <= TapSlop()) TriggerRotationEffect();
            // A short drag must not leave it hanging between the board and its spot.
            if (AwayFromHome()) ResetCompoundPosition();
        }
    }
}

float DiceCompound::TapSlop() {
    // The wobble of a finger that means to tap, not to move.
    return 0.02f * static_cast<float>(engine::Screen::height());
}

bool DiceCompound::AwayFromHome() const {
    return engine::Vector3::Distance(transform()->position(), HomeWorldPosition()) > 0.01f;
}

// Runs after Update, so a lift begun in this frame hides the switch at once. It just turns the
// switch off; CleanData and the spawner turn it on.
void DiceCompound::LateUpdate() {
    if (LiveDiceCount() < 2 || dragOffset > 0) EnableRotationEffect(false);
}

bool DiceCompound::MouseNearTheCompound() const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    engine::Vector3 pointer = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    engine::Vector3 home = cam->ScreenToWorldPoint(compoundStartPosition);
    // Measured from home, not from where the piece is now, and without depth; the limit is one
    // world unit.
    return engine::Vector2::Distance(pointer.xy(), home.xy()) <= 1;
}

void DiceCompound::DragCompound() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    Moved = true;
    engine::Vector3 pointer = engine::Input::mousePosition();
    engine::Vector3 target{
        compoundStartPosition.x + (pointer.x - grabStartingMousePosition.x),
        compoundStartPosition.y + (pointer.y - grabStartingMousePosition.y) + dragOffset,
        compoundStartPosition.z};
    engine::Vector3 targetWorld = cam->ScreenToWorldPoint(target);
    engine::Vector3 homeWorld = cam->ScreenToWorldPoint(compoundStartPosition);
    if (engine::Vector3::Distance(targetWorld, homeWorld) > grabMinDistance) {
        // Adding the grab offset cancels it out of the target, leaving the piece dragUpperOffset
        // above the pointer wherever it was grabbed. Home y 300, grab y 320 and a lift of 192 give
        // a goal of 212; with the pointer at 900 the target is 300 + 580 + 212 = 1092, which is
        // 900 + 192.
        float goal = dragUpperOffset + (grabStartingMousePosition.y - compoundStartPosition.y);
        // At this rate a lift of dragUpperOffset takes dragAnimationTime. The offset takes effect
        // in the next frame, since the target was computed above.
        dragOffset = MoveTowards(dragOffset, goal,
                                 dragUpperOffset * engine::Time::deltaTime() / dragAnimationTime);
    }
    transform()->SetPosition(targetWorld);
}

void DiceCompound::TriggerRotationEffect() {
    SoundEvents::Play(GameSound::rotataion);
    // The dice turn back by as much as the piece turns, which keeps their faces upright.
    targetRotation.z += 90;
    targetRotationGraphic.z -= 90;
    rotationLerper = 0;
}

void DiceCompound::RotateCompound() {
    canDrop = false;
    float c = std::clamp(rotationLerper, 0.f, 1.f);
    // Interpolates from the current angle, not the starting one, so the turn speeds up. With
    // frames of 0.1 s and a time of 0.3 s, c runs 0, 1/3, 2/3, 1 and a quarter turn goes through
    // 0, 30, 70 and 90 degrees, ending exactly on target.
    rotationVector = engine::Vector3::Lerp(rotationVector, targetRotation, c);
    rotationVectorGraphic = engine::Vector3::Lerp(rotationVectorGraphic, targetRotationGraphic, c);
    rotationLerper += engine::Time::deltaTime() / rotationEffectTime;
    transform()->SetEulerAngles(rotationVector);
    for (const auto& d : dices) {
        if (d) d->transform()->SetLocalEulerAngles(rotationVectorGraphic);
    }
}

// Skips destroyed dice just as DropCompound does for its own list, because DropDices pairs the two
// by index.
std::vector<DistancedTile> DiceCompound::LandingTiles() const {
    std::vector<DistancedTile> nearest;
    for (const auto& d : dices) {
        if (d) nearest.push_back(FindNearestTile::find(d->transform()->position()));
    }
    return nearest;
}

bool DiceCompound::AcceptsLanding(const std::vector<DistancedTile>& nearest) const {
    // The tiles' own values: a tile read through the rows or not, it is the one the die is over.
    rules::Board board;
    std::vector<rules::Landing> landing;
    for (const DistancedTile& d : nearest) {
        rules::Landing l;
        l.distance = d.distance;
        if (const GridTile* t = d.tile.get()) {
            l.cell = GridRowsContainer::CellOf(*t);
            board.Set(*l.cell, t->tileValue);
        }
        landing.push_back(l);
    }
    return rules::Placement::Accepts(board, landing, minDropDistance);
}

void DiceCompound::Drop() {
    dropTask_ = StartCoroutine(DropCompound());
}

engine::Task DiceCompound::DropCompound() {
    std::vector<engine::Ref<Dice>> current;
    for (const auto& d : dices) {
        if (d) current.push_back(d);
    }
    const std::vector<DistancedTile> nearest = LandingTiles();
    const bool accepted = AcceptsLanding(nearest);
    const bool twoDice = nearest.size() >= 2;
    if (accepted) {
        SoundEvents::Play(GameSound::born);
        // Raised before placement starts and lowered after the next deal, so the merges in between
        // are covered.
        settling_ = true;
        placingTask_ = StartCoroutine(DropDices(current, nearest));
        const engine::TaskHandle placing = placingTask_;
        co_await placing;
        // Straightened before the deal, so the new dice are not attached to a turned piece.
        ResetRotationTarget();
        if (isDroped && DiceCompoundSpawner::instance) DiceCompoundSpawner::instance->SpawnDices(1);
        if (twoDice) ResetPosition();
        settling_ = false;
        co_return;
    }
    if (dragOffset > 0) {
        // The sound is for a piece that was lifted; one let go close to its spot returns without
        // it.
        SoundEvents::Play(GameSound::wrongDrop);
        ResetCompoundPosition();
    } else if (AwayFromHome()) {
        ResetCompoundPosition();
    }
    BoardEvents::Refused();
    co_await engine::NextFrame{};
}

engine::Task DiceCompound::DropDices(std::vector<engine::Ref<Dice>> dropDices,
                                     std::vector<DistancedTile> tileDrop) {
    if (rules::Guards::Place(Now()) != rules::Refusal::none) {
        // Released during a turn: nothing is placed.
        isDroped = false;
        ResetCompoundPosition();
        BoardEvents::Refused();
        co_return;
    }
    // Raised after the guard has read Now, or this drop would be reported as one already running.
    isDropping = true;
    std::vector<GridTile*> landed;
    for (size_t i = 0; i < dropDices.size() && i < tileDrop.size(); ++i) {
        Dice* die = dropDices[i].get();
        GridTile* tile = tileDrop[i].tile.get();
        if (!die || !tile) continue;
        engine::Vector3 at = tile->transform()->position();
        die->transform()->SetPosition({at.x, at.y, dropZoffset});
        // Detached from the piece, which goes home and turns without taking the placed die along.
        die->transform()->SetParent(nullptr, true);
        // Dice::resetState finds board dice by this tag.
        die->gameObject()->SetTag("Dice");
        tile->placedDice = die;
        // Goes together with placedDice: the hammer looks for the die, while AcceptsLanding reads
        // the value.
        tile->tileValue = die->diceValue;
        landed.push_back(tile);
    }
    isDroped = true;
    BoardEvents::Drop(landed);
    if (Merger* merger = Merger::instance) {
        const engine::TaskHandle merging = merger->StartResolution(tileDrop);
        co_await merging;
    }
    isDropping = false;
    co_await engine::NextFrame{};
}

rules::Moment DiceCompound::Now() const {
    rules::Moment m;
    m.settling = settling_;
    m.dropping = isDropping;
    m.turning = !canDrop;
    return m;
}

void DiceCompound::CancelDrop() {
    // Outermost first: a stopped task wakes whoever awaits it.
    StopCoroutine(dropTask_);
    StopCoroutine(placingTask_);
    Merger::Call(&Merger::StopMerging);
    // The stopped tasks do not reach their own endings, so the flags are lowered by hand.
    isDropping = false;
    settling_ = false;
}

void DiceCompound::ResetCompoundPosition() {
    // An earlier tween would pull the piece elsewhere. The 40 below is a speed, so 4 units take
    // 0.1 seconds; the lift is cleared in CleanData, on arrival.
    engine::Tween::StopAll(gameObject());
    engine::Tween::MoveTo(gameObject(), HomeWorldPosition(), 40)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete([self = engine::Ref<DiceCompound>(this)] {
            if (self) self->CleanData();
        });
}

void DiceCompound::ResetPosition() {
    Moved = false;
    dragOffset = 0;
    transform()->SetPosition(HomeWorldPosition());
}

void DiceCompound::CleanData() {
    Moved = false;
    dragOffset = 0;
    EnableRotationEffect(true);
}

void DiceCompound::ResetRotationTarget() {
    transform()->SetEulerAngles({});
    // The vectors must be cleared along with the transform: a difference between current and
    // target would start a turn in Update.
    rotationVector = {};
    rotationVectorGraphic = {};
    targetRotation = {};
    targetRotationGraphic = {};
}

void DiceCompound::FindDicesInCompound() {
    dices.clear();
    // Placed dice have left the piece's children by now, so they drop out of the list here.
    for (Dice* d : gameObject()->GetComponentsInChildren<Dice>()) dices.emplace_back(d);
}

bool DiceCompound::isDoubleDice() const {
    return LiveDiceCount() > 1;
}

void DiceCompound::EnableRotationEffect(bool value) {
    DiceCompoundSpawner::Call(&DiceCompoundSpawner::SetRotatingSwitch, value);
}

void DiceCompound::RespawnDiceCompound(int type) {
    compoundType = type;
    if (type == 0) {
        // Discard flight: the dice burst, the bin eats, the piece flies to the top.
        for (const auto& d : dices) {
            if (!d) continue;
            if (auto* sr = d->GetComponent<engine::SpriteRenderer>()) sr->sprite = {};
            if (engine::GameObject* fx = engine::Object::Instantiate(explodeEffect)) {
                fx->transform()->SetPosition(d->transform()->position());
                fx->transform()->SetLocalEulerAngles(d->transform()->localEulerAngles());
                engine::Object::Destroy(fx, 1);
            }
        }
        if (dustbin) {
            if (auto* anim = dustbin->GetComponent<engine::SkeletonAnimation>()) {
                anim->SetAnimation(0, "eat", false);
            }
        }
        engine::Vector3 to = HomeWorldPosition();
        engine::Camera* cam = engine::Camera::main();
        if (topPosition && cam) to = cam->ScreenToWorldPoint(topPosition->transform()->position());
        std::vector<engine::Vector3> points;
        for (const auto& p : path) {
            if (p) points.push_back(p->transform()->position());
        }
        points.push_back(to);
        engine::Tween::MovePath(gameObject(), points, 15)
            .SetSpeedBased()
            .SetEase(engine::Ease::Linear)
            .OnComplete([self = engine::Ref<DiceCompound>(this)] {
                if (self) self->FlyComplete();
            });
        engine::Tween::RotateTo(gameObject(), {0, 0, 90}, 0.5f);
        return;
    }
    ResetCompoundPosition();
    ResetRotationTarget();
    for (const auto& d : dices) {
        if (!d) continue;
        // Hidden first, since Destroy does not remove the die at once.
        d->gameObject()->SetActive(false);
        engine::Object::Destroy(d->gameObject());
    }
    dices.clear();
    DiceCompoundSpawner::Call(&DiceCompoundSpawner::SpawnDices, type);
}

void DiceCompound::FlyComplete() {
    // Goes first because it stops the remaining tweens; the half-second spin could otherwise
    // overwrite the rotation cleared next.
    ResetCompoundPosition();
    ResetRotationTarget();
    if (trashButton) trashButton->interactable = true;
    if (scene_.game()) scene_.game()->gamePaused = false;
    for (const auto& d : dices) {
        if (!d) continue;
        d->gameObject()->SetActive(false);
        engine::Object::Destroy(d->gameObject());
    }
    dices.clear();
    DiceCompoundSpawner::Call(&DiceCompoundSpawner::SpawnDices, compoundType);
}

void DiceCompound::RespawnDice(int type) {
    for (const auto& d : dices) {
        // Removed at once, without a flight, so nothing of the old piece is left when the new dice
        // are collected.
        if (d) engine::Object::DestroyImmediate(d->gameObject());
    }
    dices.clear();
    DiceCompoundSpawner::Call(&DiceCompoundSpawner::SpawnDices, type);
    if (trashButton) trashButton->interactable = true;
}

}  // namespace pipfold
