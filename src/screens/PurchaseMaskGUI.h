#pragma once

#include "engine/Component.h"

namespace pipfold {

// The overlay shown while a purchase is pending.
class PurchaseMaskGUI : public engine::Component {
  public:
    static PurchaseMaskGUI* instance;

    void OpenPurchseMask();
    void ClosePurchseMask();

  protected:
    void Awake() override { instance = this; }
    void OnEnable() override;
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace pipfold
