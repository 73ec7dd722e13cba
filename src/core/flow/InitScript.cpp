/*
 * Adds ranking rows from a template and sets a row's three badge pictures by how many rows exist.
 */
#include "core/flow/InitScript.h"

#include "base/engine/GameObject.h"
#include "base/engine/ui/Image.h"

namespace pipfold {

InitScript* InitScript::Instance = nullptr;

engine::GameObject* InitScript::AddPhotoFrame() {
    if (!rowTemplate || !parent) return nullptr;
    engine::GameObject* row = engine::Object::Instantiate(rowTemplate.get(), parent->transform());
    if (row) row->transform()->SetLocalScale(engine::Vector3::one());
    return row;
}

void InitScript::DrawBadge(engine::GameObject* p) {
    if (!p || !parent || sprite.size() < 3) return;
    // Counts all children of the parent, not the badges in p.
    int rows = parent->transform()->childCount();
    for (int i = 0; i < 3; ++i) {
        engine::Transform* child = p->transform()->GetChild(i);
        engine::Transform* badge = child ? child->Find("Badge") : nullptr;
        auto* image = badge ? badge->gameObject()->GetComponent<engine::Image>() : nullptr;
        if (!image) continue;
        // With one row, the second badge keeps its old picture, while the third is emptied
        // whenever there are fewer than three rows.
        if (i < 2) {
            if (rows > i) image->sprite = sprite[static_cast<size_t>(i)];
        } else {
            image->sprite = rows > 2 ? sprite[2] : engine::Sprite{};
        }
    }
}

}  // namespace pipfold
