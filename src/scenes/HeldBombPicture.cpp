#include "scenes/HeldBombPicture.h"

#include "base/engine/GameObject.h"
#include "base/engine/Object.h"
#include "base/engine/SpriteRenderer.h"
#include "play/GameManager.h"
#include "play/Merger.h"

namespace pipfold {

void HeldBombPicture::LateUpdate() {
    GameManager* gm = scene_.game();
    Merger* merger = Merger::instance;
    // While an award is still flying in, its bomb is on the way.
    if (!gm || !merger || gm->skillCount <= 0 || !gm->canDragSkill || merger->f8Perfabs) return;
    engine::GameObject* bomb = engine::Object::Instantiate("f8");
    if (!bomb) return;
    // Where and as an award leaves it.
    bomb->transform()->SetPosition(transform()->position());
    bomb->transform()->SetLocalScale({0.75f, 0.75f, 0.75f});
    bomb->transform()->SetParent(transform(), true);
    for (auto* sr : bomb->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        sr->sortingOrder = 5;
    }
    merger->f8Perfabs = bomb;
}

}  // namespace pipfold
