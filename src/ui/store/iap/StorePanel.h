#pragma once

#include "base/engine/Component.h"

namespace pipfold {

// What the purchase core needs of the coin store panel: the one-second
// purchase-complete timer and closing. The panel itself derives from this.
class StorePanel : public engine::Component {
  public:
    // Closes the purchase-wait overlay one second later.
    virtual void Test() = 0;
    virtual void CloseStore() = 0;

    // The store panel of the scene; null while there is none.
    [[nodiscard]] static StorePanel* Current() { return current_; }

  protected:
    void Awake() override { current_ = this; }
    void OnDestroy() override {
        if (current_ == this) current_ = nullptr;
    }

  private:
    inline static StorePanel* current_ = nullptr;
};

}  // namespace pipfold
