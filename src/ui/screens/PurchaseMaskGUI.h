#pragma once

#include "base/engine/Component.h"
#include "core/SceneInstance.h"

namespace pipfold {

// The overlay shown while a purchase is pending.
class PurchaseMaskGUI : public SceneInstance<PurchaseMaskGUI> {
  public:
    void OpenPurchseMask();
    void ClosePurchseMask();

  protected:
    void OnEnable() override;
};

}  // namespace pipfold
