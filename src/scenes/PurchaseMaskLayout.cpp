/*
 * Builds a dark, see-through layer over the full screen with a pulsing ring in its middle, and
 * lists the whole of it in `hidden`.
 */
#include "scenes/PurchaseMaskLayout.h"

#include "base/engine/GameObject.h"
#include "base/engine/anim/Animation.h"
#include "scenes/GameLayout.h"
#include "scenes/SceneClips.h"
#include "scenes/UiKit.h"
#include "ui/screens/PurchaseMaskGUI.h"

namespace pipfold {

PurchaseMaskGUI* PurchaseMaskLayout::Build(engine::Transform* s,
                                           std::vector<engine::Ref<engine::GameObject>>& hidden) {
    using engine::GameObject;
    GameObject* purchaseGo = ui::Full("PurchaseMask", s);
    ui::AddImage(purchaseGo, "white", engine::Color{0, 0, 0, 0.6f});
    auto* purchase = purchaseGo->AddComponent<PurchaseMaskGUI>();
    // A child of its own, so the spinner can be switched off apart from the dimming layer.
    GameObject* purchaseMask = ui::Full("Mask", purchaseGo->transform());
    GameObject* spinner =
        ui::Object("Spinner", purchaseMask->transform(), layout::kCanvasCenter, {160, 160});
    ui::AddImage(spinner, "ring", ui::kGold);
    // The clip loops, and stands still while motion is reduced.
    spinner->AddComponent<engine::Animation>()->AddClip(SceneClips::Spin());
    hidden.emplace_back(purchaseGo);
    return purchase;
}

}  // namespace pipfold
