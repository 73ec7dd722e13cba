/*
 * Deals the next piece. SpawnDices first asks the board for an empty tile; with none left it calls
 * on the score keeper and requests the account instead of dealing. Otherwise the dealer picks one
 * die or two, MakeDie creates them at their spots, and the piece collects them once they are its
 * children. SpawnDicesWithValues does the same for given values and replaces the piece that is
 * waiting.
 */
#include "play/DiceCompoundSpawner.h"

#include "base/engine/GameObject.h"
#include "board/DicePointHandler.h"
#include "board/GridRowsContainer.h"
#include "board/progress/ScoreHandler.h"
#include "core/FlowEvents.h"
#include "play/Dice.h"
#include "play/DiceCompound.h"
#include "play/GameManager.h"
#include "rules/Dealer.h"

namespace pipfold {

void DiceCompoundSpawner::Awake() {
    SceneInstance::Awake();
    SetRotatingSwitch(false);
}

bool DiceCompoundSpawner::SpotsAvailable() const {
    GridRowsContainer* rows = GridRowsContainer::instance;
    // A missing board counts as a full one.
    return rows && rows->Values().AnyEmpty();
}

bool DiceCompoundSpawner::DoubleSpotAvailable() const {
    GridRowsContainer* rows = GridRowsContainer::instance;
    return rows && rows->Values().HasDoubleSpot();
}

void DiceCompoundSpawner::SetRotatingSwitch(bool value) {
    if (rotatingSwitch) rotatingSwitch->SetActive(value);
}

engine::GameObject* DiceCompoundSpawner::MakeDie(engine::GameObject* spot, int presetValue) {
    engine::GameObject* die = engine::Object::Instantiate(diceResource);
    if (!die) return nullptr;
    if (spot) die->transform()->SetPosition(spot->transform()->position());
    die->transform()->SetEulerAngles({});
    if (presetValue > 0) {
        // Set before the die's Start runs, which reads it; left at 0, Start draws a value.
        if (auto* d = die->GetComponent<Dice>()) d->presetValue = presetValue;
    }
    return die;
}

void DiceCompoundSpawner::SpawnDices(int Type) {
    if (!SpotsAvailable()) {
        SetRotatingSwitch(false);
        if (ScoreHandler* sh = scene_.score()) sh->LoadNumberOfTime();
        FlowEvents::AccountRequested();
        return;
    }
    DiceCompound* piece = scene_.piece();
    // Moved home before the dice are attached, since a later move would carry them off their
    // spots.
    if (piece) piece->ResetPosition();
    const int threshold = scene_.game() ? scene_.game()->spawnerCompoundPercentage
                                        : rules::Dealer::kCompoundPercentage;
    // Free tiles mean a board to read.
    const int dice = rules::Dealer::DrawPieceSize(
        DicePointHandler::DealSource(), GridRowsContainer::instance->Values(), Type, threshold);
    std::vector<engine::GameObject*> made;
    if (dice == 1) {
        made.push_back(MakeDie(centerDiceSpot.get(), 0));
    } else {
        made.push_back(MakeDie(leftDiceSpot.get(), 0));
        made.push_back(MakeDie(rightDiceSpot.get(), 0));
        SetRotatingSwitch(true);
    }
    for (engine::GameObject* die : made) {
        if (!die) continue;
        if (compound) die->transform()->SetParent(compound->transform(), true);
        // Keeps the waiting dice out of sweeps for the Dice tag until DropDices retags them.
        die->SetTag("None");
    }
    if (piece) piece->FindDicesInCompound();
}

void DiceCompoundSpawner::SpawnDicesWithValues(const std::vector<int>& values) {
    DiceCompound* piece = scene_.piece();
    if (!piece || values.empty()) return;
    for (const auto& d : piece->dices) {
        // The list can still name dice already placed on tiles; they are no longer children, so
        // they survive.
        if (d && d->transform()->IsChildOf(piece->transform())) {
            engine::Object::DestroyImmediate(d->gameObject());
        }
    }
    piece->dices.clear();
    piece->ResetRotationTarget();
    piece->ResetPosition();
    std::vector<engine::GameObject*> made;
    if (values.size() == 1) {
        made.push_back(MakeDie(centerDiceSpot.get(), values[0]));
    } else {
        // Values {3, 5} put 3 on the left and 5 on the right; further values are ignored.
        made.push_back(MakeDie(leftDiceSpot.get(), values[0]));
        made.push_back(MakeDie(rightDiceSpot.get(), values[1]));
    }
    SetRotatingSwitch(values.size() > 1);
    for (engine::GameObject* die : made) {
        if (!die) continue;
        if (compound) die->transform()->SetParent(compound->transform(), true);
        die->SetTag("None");
    }
    piece->FindDicesInCompound();
}

}  // namespace pipfold
