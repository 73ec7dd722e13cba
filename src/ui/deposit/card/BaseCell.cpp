/*
 * Gives panel code a handle on one layout piece, testing the object reference before each use, so
 * a handle made from null answers null or false and ignores changes.
 */
#include "ui/deposit/card/BaseCell.h"

#include "base/engine/GameObject.h"
#include "base/engine/Transform.h"
#include "base/engine/ui/RectTransform.h"

namespace pipfold {

BaseCell::BaseCell(engine::Transform* t) {
    if (!t) return;
    engine::GameObject* go = t->gameObject();
    rectTransform = go->GetComponent<engine::RectTransform>();
    gameObject = go;
    go->SetActive(true);
}

engine::Transform* BaseCell::transform() const {
    return gameObject ? gameObject->transform() : nullptr;
}

bool BaseCell::activeSelf() const {
    return gameObject && gameObject->activeSelf();
}

void BaseCell::SetActiveSelf(bool active) {
    if (gameObject && gameObject->activeSelf() != active) gameObject->SetActive(active);
}

}  // namespace pipfold
