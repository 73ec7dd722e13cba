/*
 * Makes the button on its own object send the support mail through DepositInfoUI and then hide the
 * parent object; without a button nothing is wired.
 */
#include "ui/deposit/ContactUsUI.h"

#include "base/engine/GameObject.h"
#include "ui/deposit/DepositInfoUI.h"

namespace pipfold {

void ContactUsUI::Awake() {
    contactUsBtn = gameObject()->GetComponent<engine::Button>();
    if (!contactUsBtn) return;
    contactUsBtn->onClick.RemoveAllListeners();
    engine::Ref<ContactUsUI> self(this);
    contactUsBtn->onClick.AddListener([self] {
        if (self) self->OnContactUsBtn();
    });
}

void ContactUsUI::OnContactUsBtn() {
    SendServiceEmail();
    // An object at the root has no parent to hide.
    if (engine::Transform* parent = transform()->parent()) parent->gameObject()->SetActive(false);
}

void ContactUsUI::SendServiceEmail() {
    DepositInfoUI::SendServiceEmail();
}

}  // namespace pipfold
