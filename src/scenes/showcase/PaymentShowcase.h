#pragma once

#include "base/engine/Component.h"
#include "play/SceneContext.h"

namespace pipfold {

// The game scene with the coin store open ("StoreShowcase"), or with the
// deposit panel over it for the 1,000-coin pack ("DepositShowcase"), for
// pictures of the payment panels.
class PaymentShowcase : public engine::Component {
  public:
    static constexpr const char* kStore = "StoreShowcase";
    static constexpr const char* kDeposit = "DepositShowcase";
    // Registers both scenes with the current engine.
    static void Register();

    bool deposit = false;

  protected:
    void Update() override;

  private:
    int frames_ = 0;

  private:
    // The controller and the score keeper of this component's scene.
    SceneLink scene_{this};
};

}  // namespace pipfold
