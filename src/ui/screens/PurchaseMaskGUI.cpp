/*
 * Shows or hides the purchase overlay, and starts the "Purchase" clip on the first child of its
 * "Mask" object each time it is enabled.
 */
#include "ui/screens/PurchaseMaskGUI.h"

#include "base/engine/GameObject.h"
#include "base/engine/anim/Animation.h"

namespace pipfold {

void PurchaseMaskGUI::OpenPurchseMask() {
    gameObject()->SetActive(true);
}
void PurchaseMaskGUI::ClosePurchseMask() {
    gameObject()->SetActive(false);
}

void PurchaseMaskGUI::OnEnable() {
    engine::Transform* mask = transform()->Find("Mask");
    // Without that child the overlay still shows, unanimated.
    if (!mask || mask->childCount() == 0) return;
    if (auto* anim = mask->GetChild(0)->gameObject()->GetComponent<engine::Animation>()) {
        anim->Play("Purchase");
    }
}

}  // namespace pipfold
