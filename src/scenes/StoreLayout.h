#pragma once

#include <vector>

#include "base/engine/GameObject.h"
#include "base/engine/Ref.h"

namespace pipfold {

class Store;

// The coin store as the scene holds it: scene object "Store" with a card per
// pack (coins and price from the product table, one button named after the
// purchase method it calls), the double-coins card and "CloseStore"; and the
// purchase core beside it: the payment hub, both transports, the purchase
// entry points and the watcher of pending orders.
class StoreLayout {
  public:
    static Store* Build(std::vector<engine::Ref<engine::GameObject>>& hidden);
    // The purchase entry point a pack button of `productId` calls: its object's name.
    [[nodiscard]] static const char* ButtonOf(const std::string& productId);
};

}  // namespace pipfold
