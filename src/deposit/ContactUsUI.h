#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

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
