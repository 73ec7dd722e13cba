/*
 * Builds the bomb button as a world object with two pictures under it, then joins it to its
 * partners: the skill gets the mask layer, the merger gets the button and a separate target
 * object.
 */
#include "scenes/SkillLayout.h"

#include "base/engine/GameObject.h"
#include "play/ExplodeSkill.h"
#include "play/Merger.h"
#include "scenes/GameLayout.h"
#include "scenes/HeldBombPicture.h"
#include "scenes/UiKit.h"
#include "scenes/WorldKit.h"

namespace pipfold {

ExplodeSkill* SkillLayout::Build(engine::GameObject* maskLayer, Merger* merger) {
    using engine::GameObject;
    GameObject* skillGo = GameObject::Create("Skill");
    skillGo->transform()->SetPosition(layout::kSkillHome);
    world::AddSprite(GameObject::Create("Ring", skillGo->transform()), "circle", {1.05f, 1.05f},
                     ui::kBombRing, 3);
    world::AddSprite(GameObject::Create("Glow", skillGo->transform()), "ring", {1.25f, 1.25f},
                     ui::kGold, 3);
    // A zero local offset puts both pictures on the button's own position, so ring and glow share
    // one centre.
    for (engine::Transform* c : skillGo->transform()->children()) {
        c->SetLocalPosition({0, 0, 0});
    }
    auto* skill = skillGo->AddComponent<ExplodeSkill>();
    skillGo->AddComponent<HeldBombPicture>();
    skill->maskLayer = maskLayer;
    merger->skillPosition = skillGo;
    GameObject* skillTarget = GameObject::Create("SkillTarget");
    skillTarget->transform()->SetPosition(layout::kSkillHome);
    // Both entries are the same object.
    merger->path = {skillTarget, skillTarget};
    return skill;
}

}  // namespace pipfold
