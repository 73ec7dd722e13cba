#include "play/DiceCompoundSpawner.h"

#include "base/engine/GameObject.h"
#include "board/DicePointHandler.h"
#include "board/GridMap.h"
#include "board/TileChecker.h"
#include "board/progress/ScoreHandler.h"
#include "core/FlowEvents.h"
#include "play/Dice.h"
#include "play/DiceCompound.h"
#include "play/GameManager.h"

namespace pipfold {

void DiceCompoundSpawner::Awake() {
    SceneInstance::Awake();
    SetRotatingSwitch(false);
}

bool DiceCompoundSpawner::SpotsAvailable() const {
    if (!GridMap::instance) return false;
    for (const auto& t : GridMap::instance->tiles) {
        if (t && t->tileValue == 0) return true;
    }
    return false;
}

bool DiceCompoundSpawner::DoubleSpotAvailable() const {
    if (!GridMap::instance) return false;
    for (const auto& t : GridMap::instance->tiles) {
        if (!t || t->tileValue != 0) continue;
        if (TileChecker::GetMatchingTileList(t.get()).size() > 1) return true;
    }
    return false;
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
    DiceCompound* piece = DiceCompound::instance;
    if (piece) piece->ResetPosition();
    const int r = DicePointHandler::Deal().Range(0, 101);
    const int threshold = scene_.game() ? scene_.game()->spawnerCompoundPercentage : 67;
    const bool mayBeDouble = r <= threshold && DoubleSpotAvailable();
    std::vector<engine::GameObject*> made;
    if (Type == 0 || !mayBeDouble) {
        made.push_back(MakeDie(centerDiceSpot.get(), 0));
    } else {
        made.push_back(MakeDie(leftDiceSpot.get(), 0));
        made.push_back(MakeDie(rightDiceSpot.get(), 0));
        SetRotatingSwitch(true);
    }
    for (engine::GameObject* die : made) {
        if (!die) continue;
        if (compound) die->transform()->SetParent(compound->transform(), true);
        die->SetTag("None");
    }
    if (piece) piece->FindDicesInCompound();
}

void DiceCompoundSpawner::SpawnDicesWithValues(const std::vector<int>& values) {
    DiceCompound* piece = DiceCompound::instance;
    if (!piece || values.empty()) return;
    for (const auto& d : piece->dices) {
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
