#pragma once

#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "base/engine/ui/Button.h"

namespace pipfold {

// A contact-us button standing on its own: it sends the support mail and
// hides what it stands in.
class ContactUsUI : public engine::Component {
  public:
    engine::Ref<engine::Button> contactUsBtn;

    void OnContactUsBtn();
    static void SendServiceEmail();

  protected:
    void Awake() override;
};

}  // namespace pipfold
